// CRotation: opaque (one pointer); every member in the library.
#ifndef SDKDECL_XSI_ROTATION_H
#define SDKDECL_XSI_ROTATION_H
#include "xsi_decl.h"

namespace XSI {
namespace MATH {

class SICPPSDKDECL CRotation {
public:
    CRotation();
    CRotation(const CRotation& in_rotation);
    ~CRotation();
    CRotation& operator=(const CRotation& in_rotation);

private:
    void* m_ptr;
};

}  // namespace MATH
}  // namespace XSI

#endif
