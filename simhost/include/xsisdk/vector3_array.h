// CVector3Array: point positions; the storage is shared until written (copy on write).
#pragma once
#include <memory>
#include <vector>
#include "decl.h"
#include "vector3.h"

namespace XSI {

// Holds point positions in a vector that copies of the array share. Reading methods use it
// directly; writing methods go through Mutable, which makes an empty vector when there is none and
// clones one that has other holders.
class XSISDKIMPEXP CVector3Array {
public:
    CVector3Array() = default;
    explicit CVector3Array(LONG count)
        : m_data(std::make_shared<std::vector<CVector3>>(count > 0 ? static_cast<size_t>(count) : 0u)) {}
    explicit CVector3Array(std::shared_ptr<const std::vector<CVector3>> shared) : m_data(std::move(shared)) {}

    LONG GetCount() const { return m_data ? static_cast<LONG>(m_data->size()) : 0; }
    const CVector3& operator[](LONG i) const { return (*m_data)[static_cast<size_t>(i)]; }
    CVector3& operator[](LONG i) { return Mutable()[static_cast<size_t>(i)]; }
    const CVector3* GetArray() const { return m_data ? m_data->data() : nullptr; }
    // One call detaches the storage for a whole loop of writes. Fetch the pointer again after Add
    // or Resize, which may reallocate, and after copying the array, because an old pointer skips
    // the sharing check.
    CVector3* GetMutableArray() { return Mutable().data(); }
    void Add(const CVector3& v) { Mutable().push_back(v); }
    void Resize(LONG count) { Mutable().resize(count > 0 ? static_cast<size_t>(count) : 0u); }
    std::shared_ptr<const std::vector<CVector3>> GetShared() const { return m_data; }

private:
    std::vector<CVector3>& Mutable() {
        if (!m_data) m_data = std::make_shared<std::vector<CVector3>>();
        else if (m_data.use_count() > 1) m_data = std::make_shared<std::vector<CVector3>>(*m_data);
        return const_cast<std::vector<CVector3>&>(*m_data);
    }
    std::shared_ptr<const std::vector<CVector3>> m_data;
};

}  // namespace XSI
