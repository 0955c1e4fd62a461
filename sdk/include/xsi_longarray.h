// CLongArray: an array of LONG.
#pragma once
#include <vector>
#include "xsi_decl.h"
#include "xsi_status.h"

namespace XSI {

class SICPPSDKDECL CLongArray {
public:
    CLongArray(LONG in_size = 0);
    LONG GetCount() const { return static_cast<LONG>(m_items.size()); }
    CStatus Add(const LONG& in_item);
    CStatus Clear();
    CStatus Resize(LONG in_size);
    const LONG& operator[](LONG in_index) const { return m_items[static_cast<std::size_t>(in_index)]; }
    LONG& operator[](LONG in_index) { return m_items[static_cast<std::size_t>(in_index)]; }
    const LONG* GetArray() const { return m_items.data(); }

private:
    std::vector<LONG> m_items;
};

}  // namespace XSI
