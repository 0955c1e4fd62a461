// CDoubleArray: an array of doubles that shares its storage until written (copy on write),
// so that handing a large weight array to a plug-in copies nothing.
#pragma once
#include "xsi_decl.h"
#include "xsi_status.h"

namespace simhost { namespace detail { struct SdkAccess; } }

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
    const double& operator[](LONG in_index) const;
    double& operator[](LONG in_index);
    const double* GetArray() const;

private:
    friend struct simhost::detail::SdkAccess;
    void* m_ptr;
};

}  // namespace XSI
