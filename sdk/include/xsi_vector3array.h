// CVector3Array: point positions; the storage is shared until written (copy on write).
#pragma once
#include <memory>
#include <vector>
#include "xsi_decl.h"
#include "xsi_status.h"
#include "xsi_vector3.h"

namespace simhost { namespace detail { struct SdkAccess; } }

namespace XSI {
namespace MATH {

class SICPPSDKDECL CVector3Array {
public:
    CVector3Array(LONG in_size = 0);
    CVector3Array(const CVector3Array& in_array);
    ~CVector3Array();
    CVector3Array& operator=(const CVector3Array& in_array);

    LONG GetCount() const { return m_data ? static_cast<LONG>(m_data->size()) : 0; }
    CStatus Add(const CVector3& in_item);
    CStatus Clear();
    CStatus Resize(LONG in_size);
    // Checks neither the index nor m_data, so it needs 0 ≤ in_index < GetCount(); an array without
    // storage has count 0 and therefore no valid index.
    const CVector3& operator[](LONG in_index) const { return (*m_data)[static_cast<std::size_t>(in_index)]; }
    // Chosen for a non-const array even when the caller only reads, so it can trigger a copy of
    // shared storage; read through a const reference to avoid that.
    CVector3& operator[](LONG in_index) { return Mutable()[static_cast<std::size_t>(in_index)]; }
    bool operator==(const CVector3Array& in_array) const;
    bool operator!=(const CVector3Array& in_array) const;

private:
    friend struct simhost::detail::SdkAccess;
    // Every write has to come through here: m_data points to a const vector, and the cast is right
    // only once this array is its sole owner.
    std::vector<CVector3>& Mutable() {
        if (!m_data || m_data.use_count() > 1) Unshare();
        return const_cast<std::vector<CVector3>&>(*m_data);
    }
    void Unshare();
    std::shared_ptr<const std::vector<CVector3>> m_data;
};

}  // namespace MATH
}  // namespace XSI
