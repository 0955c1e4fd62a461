// Declarations only: CPointRefArray.
#ifndef SDKDECL_XSI_POINT_H
#define SDKDECL_XSI_POINT_H
#include "xsi_longarray.h"
#include "xsi_math.h"
#include "xsi_ref.h"

namespace XSI {

// Gives access to a geometry's points as whole arrays: the getters return arrays by value, so
// moving points means reading the positions, changing that array and passing it to
// PutPositionArray, whose status must be checked.
class SICPPSDKDECL CPointRefArray : public CRefArray {
public:
    CPointRefArray();
    CPointRefArray(const CPointRefArray& in_array);
    ~CPointRefArray();
    CPointRefArray& operator=(const CPointRefArray& in_array);
    LONG GetCount() const;
    bool IsValid() const;
    MATH::CVector3Array GetPositionArray() const;
    CStatus PutPositionArray(const MATH::CVector3Array& in_positions);
    MATH::CVector3Array GetNormalArray() const;
    CLongArray GetIndexArray() const;
};

}  // namespace XSI

#endif
