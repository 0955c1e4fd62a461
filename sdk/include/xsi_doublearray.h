// CDoubleArray: an array of doubles that shares its storage until written (copy on write),
// so that handing a large weight array to a plug-in copies nothing.
#pragma once
#include <memory>
#include <vector>
#include "xsi_decl.h"
#include "xsi_status.h"

namespace simhost { namespace detail { struct SdkAccess; } }

namespace XSI {

class SICPPSDKDECL CDoubleArray {
public:
    CDoubleArray(LONG in_size = 0);
    LONG GetCount() const { return m_data ? static_cast<LONG>(m_data->size()) : 0; }
    CStatus Add(const double& in_item);
    CStatus Clear();
    CStatus Resize(LONG in_size);
    const double& operator[](LONG in_index) const { return (*m_data)[static_cast<std::size_t>(in_index)]; }
    double& operator[](LONG in_index) { return Mutable()[static_cast<std::size_t>(in_index)]; }
    const double* GetArray() const { return m_data ? m_data->data() : nullptr; }

private:
    friend struct simhost::detail::SdkAccess;
    std::vector<double>& Mutable();
    std::shared_ptr<const std::vector<double>> m_data;
};

}  // namespace XSI
