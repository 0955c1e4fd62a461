// CPointRefArray: a CRefArray and one pointer, with its own GetItem, GetCount and IsValid; its
// destructor and assignment are the implicit ones.
#ifndef SDKDECL_XSI_POINT_H
#define SDKDECL_XSI_POINT_H
#include "xsi_longarray.h"
#include "xsi_math.h"
#include "xsi_ref.h"

namespace XSI {

class SICPPSDKDECL CPointRefArray : public CRefArray {
public:
    CPointRefArray();
    CPointRefArray(const CPointRefArray& in_array);
    CRef GetItem(LONG in_index) const;
    CRef GetItem(const CString& in_name) const;
    LONG GetCount() const;
    bool IsValid() const;
    MATH::CVector3Array GetPositionArray() const;
    CStatus PutPositionArray(const MATH::CVector3Array& in_positions);
    MATH::CVector3Array GetNormalArray() const;
    CLongArray GetIndexArray() const;

private:
    void* m_ptr;
};

}  // namespace XSI

#endif
