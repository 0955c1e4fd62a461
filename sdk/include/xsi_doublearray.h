// CDoubleArray: an array of doubles that shares its storage until written (copy on write),
// so that handing a large weight array to a plug-in copies nothing.
#pragma once
#include "xsi_decl.h"
#include "xsi_status.h"
#include "xsi_string.h"

namespace XSI {

// One opaque pointer; every member is library code.
class SICPPSDKDECL CDoubleArray {
public:
    CDoubleArray(LONG in_size = 0);
    CDoubleArray(const CDoubleArray& in_array);
    ~CDoubleArray();
    CDoubleArray& operator=(const CDoubleArray& in_array);
    LONG GetCount() const;
    CStatus Add(const double& in_item);
    CStatus Clear();
    CStatus Resize(LONG in_size);
    // With `in_bReset` every element is 0 afterwards, else the kept ones keep their values.
    CStatus Resize(LONG in_size, bool in_bReset);
    const double& operator[](LONG in_index) const;
    double& operator[](LONG in_index);
    const double* GetArray() const;
    // The array's elements become copies of the `in_size` values there.
    CStatus Attach(double* in_pArray, LONG in_size);
    CStatus Append(const CDoubleArray& in_array);
    CString GetAsText() const;  // the elements in decimal, separated by commas

private:
    friend struct SdkAccess;
    void* m_ptr;
};

}  // namespace XSI
