// CDoubleArray: one opaque pointer; every member in the library.
#ifndef SDKDECL_XSI_DOUBLEARRAY_H
#define SDKDECL_XSI_DOUBLEARRAY_H
#include "xsi_decl.h"
#include "xsi_status.h"
#include "xsi_string.h"

namespace XSI {

// Declares a growable array of doubles whose storage sits behind one pointer that the library's
// members manage. Elements are reached by index or through the raw pointer from GetArray.
class SICPPSDKDECL CDoubleArray {
public:
    // With its default this is also the default constructor, and a bare LONG converts implicitly
    // to an array.
    CDoubleArray(LONG in_size = 0);
    CDoubleArray(const CDoubleArray& in_array);
    ~CDoubleArray();
    CDoubleArray& operator=(const CDoubleArray& in_array);
    LONG GetCount() const;
    CStatus Add(const double& in_item);
    CStatus Clear();
    CStatus Resize(LONG in_size);
    CStatus Resize(LONG in_size, bool in_bReset);
    const double& operator[](LONG in_index) const;
    double& operator[](LONG in_index);
    const double* GetArray() const;
    CStatus Attach(double* in_pArray, LONG in_size);
    CStatus Append(const CDoubleArray& in_array);
    CString GetAsText() const;

private:
    // The only data member, so adding another would change the size the library expects.
    void* m_ptr;
};

}  // namespace XSI

#endif
