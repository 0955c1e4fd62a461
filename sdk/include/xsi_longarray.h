// CLongArray: an array of LONG.
#pragma once
#include "xsi_decl.h"
#include "xsi_status.h"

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
    const LONG& operator[](LONG in_index) const;
    LONG& operator[](LONG in_index);
    const LONG* GetArray() const;

private:
    void* m_ptr;
};

}  // namespace XSI
