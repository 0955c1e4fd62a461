// Declarations only: CVector3Array (opaque storage, no raw-array access).
#ifndef SDKDECL_XSI_VECTOR3ARRAY_H
#define SDKDECL_XSI_VECTOR3ARRAY_H
#include "xsi_decl.h"
#include "xsi_status.h"
#include "xsi_vector3.h"

namespace XSI {
namespace MATH {

// Keeps a resizable list of vectors behind one opaque pointer, so the object itself stays at 8
// bytes on a 64-bit target whatever the count, and items are reached one at a time by index.
class SICPPSDKDECL CVector3Array {
public:
    // Not explicit, so a plain LONG converts silently to an array of that size.
    CVector3Array(LONG in_size = 0);
    CVector3Array(const CVector3Array& in_array);
    ~CVector3Array();
    CVector3Array& operator=(const CVector3Array& in_array);
    LONG GetCount() const;
    CStatus Add(const CVector3& in_item);
    CStatus Clear();
    CStatus Resize(LONG in_size);
    const CVector3& operator[](LONG in_index) const;
    CVector3& operator[](LONG in_index);
    bool operator==(const CVector3Array& in_array) const;
    bool operator!=(const CVector3Array& in_array) const;

private:
    void* m_ptr;
};

}  // namespace MATH
}  // namespace XSI

#endif
