// CRotation: a rotation, opaque; every member is library code.
#pragma once
#include "xsi_decl.h"

namespace XSI {
namespace MATH {

class CQuaternion;

// Made from and read as a quaternion through CQuaternion's SetFromRotation, GetRotation and
// its conversion from a rotation. The default is no rotation.
class SICPPSDKDECL CRotation {
public:
    CRotation();
    CRotation(const CRotation& in_rotation);
    ~CRotation();
    CRotation& operator=(const CRotation& in_rotation);

private:
    friend class CQuaternion;
    void* m_ptr;
};

}  // namespace MATH
}  // namespace XSI
