// CPointRefArray: the points of a geometry, read and written as a whole.
#pragma once
#include "xsi_longarray.h"
#include "xsi_math.h"
#include "xsi_ref.h"

namespace XSI {

// The destructor and the copy assignment are the implicit ones, as in the host's header.
class SICPPSDKDECL CPointRefArray : public CRefArray {
public:
    CPointRefArray();
    CPointRefArray(const CPointRefArray& in_array);

    // The simulated host has no point objects: never a valid reference.
    CRef GetItem(LONG in_index) const;
    CRef GetItem(const CString& in_name) const;
    LONG GetCount() const;
    bool IsValid() const;
    MATH::CVector3Array GetPositionArray() const;
    // Fails (and changes nothing) unless the array holds one finite position per point.
    CStatus PutPositionArray(const MATH::CVector3Array& in_positions);
    // Per point, the unit sum of the normals of the faces around it (each as long as its face is
    // large, by Newell's method, at the positions GetPositionArray gives); (0, 0, 0) where that is zero.
    MATH::CVector3Array GetNormalArray() const;
    CLongArray GetIndexArray() const;  // 0, 1, ..., GetCount() - 1

private:
    friend struct SdkAccess;
    void* m_ptr;  // the geometry's reference, as bits that copy as they are
};

}  // namespace XSI
