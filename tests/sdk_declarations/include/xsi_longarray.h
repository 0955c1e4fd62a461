// CLongArray: one opaque pointer; every member in the library.
#ifndef SDKDECL_XSI_LONGARRAY_H
#define SDKDECL_XSI_LONGARRAY_H
#include "xsi_decl.h"
#include "xsi_status.h"
#include "xsi_string.h"

namespace XSI {

// Declares the LONG counterpart of CDoubleArray, with the same members and the same single pointer
// to storage that the library manages.
class SICPPSDKDECL CLongArray {
public:
    // Not explicit: a bare LONG converts to an array of that size, not to an array holding that
    // value.
    CLongArray(LONG in_size = 0);
    CLongArray(const CLongArray& in_array);
    ~CLongArray();
    CLongArray& operator=(const CLongArray& in_array);
    LONG GetCount() const;
    CStatus Add(const LONG& in_item);
    CStatus Clear();
    CStatus Resize(LONG in_size);
    CStatus Resize(LONG in_size, bool in_bReset);
    const LONG& operator[](LONG in_index) const;
    LONG& operator[](LONG in_index);
    const LONG* GetArray() const;
    CStatus Attach(LONG* in_pArray, LONG in_size);
    CStatus Append(const CLongArray& in_array);
    CString GetAsText() const;

private:
    void* m_ptr;
};

}  // namespace XSI

#endif
