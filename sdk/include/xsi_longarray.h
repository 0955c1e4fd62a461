// CLongArray: an array of LONG.
#pragma once
#include "xsi_decl.h"
#include "xsi_status.h"
#include "xsi_string.h"

namespace XSI {

// One opaque pointer; every member is library code.
class SICPPSDKDECL CLongArray {
public:
    CLongArray(LONG in_size = 0);
    CLongArray(const CLongArray& in_array);
    ~CLongArray();
    CLongArray& operator=(const CLongArray& in_array);
    LONG GetCount() const;
    CStatus Add(const LONG& in_item);
    CStatus Clear();
    CStatus Resize(LONG in_size);
    // With `in_bReset` every element is 0 afterwards, else the kept ones keep their values.
    CStatus Resize(LONG in_size, bool in_bReset);
    const LONG& operator[](LONG in_index) const;
    LONG& operator[](LONG in_index);
    const LONG* GetArray() const;
    // The array's elements become copies of the `in_size` values there.
    CStatus Attach(LONG* in_pArray, LONG in_size);
    CStatus Append(const CLongArray& in_array);
    CString GetAsText() const;  // the elements in decimal, separated by commas

private:
    void* m_ptr;
};

}  // namespace XSI
