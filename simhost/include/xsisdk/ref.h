// CRef: a cheap reference to any host object (or to nothing), and CRefArray.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "decl.h"
#include "status.h"
#include "text.h"

namespace XSI {

class XSISDKIMPEXP CRef {
public:
    CRef() = default;

    bool IsValid() const;                 // the object still exists in the scene
    CStatus Set(const CString& fullName); // finds the object of that full name; fails when none
    CString GetAsText() const;            // full name, empty when not valid
    bool operator==(const CRef& o) const { return m_id == o.m_id; }
    bool operator!=(const CRef& o) const { return m_id != o.m_id; }

    // Host-side identity; plug-ins have no use for these.
    std::uint64_t GetObjectId() const { return m_id; }
    std::int32_t GetView() const { return m_view; }
    static CRef FromId(std::uint64_t id, std::int32_t view = 0) { CRef r; r.m_id = id; r.m_view = view; return r; }

private:
    std::uint64_t m_id = 0;   // 0: nothing
    std::int32_t m_view = 0;  // which geometry a primitive reference stands for inside an evaluation
};

// Copies share their elements until one of them changes (copy on write), so that handing out
// a list the host keeps costs no allocation.
class XSISDKIMPEXP CRefArray {
public:
    CRefArray() = default;
    explicit CRefArray(LONG count)  // invalid refs
        : m_items(count > 0 ? std::make_shared<std::vector<CRef>>(static_cast<size_t>(count)) : nullptr) {}
    LONG GetCount() const { return m_items ? static_cast<LONG>(m_items->size()) : 0; }
    void Add(const CRef& r) { Own().push_back(r); }
    const CRef& operator[](LONG i) const { return (*m_items)[static_cast<size_t>(i)]; }
    CRef& operator[](LONG i) { return Own()[static_cast<size_t>(i)]; }
    CRef GetItem(LONG i) const { return (i >= 0 && i < GetCount()) ? (*m_items)[static_cast<size_t>(i)] : CRef(); }
    void Clear() { m_items.reset(); }
    // Valid when every element refers to an existing object (so an empty array is valid).
    bool IsValid() const;

private:
    std::vector<CRef>& Own() {
        if (!m_items) {
            m_items = std::make_shared<std::vector<CRef>>();
        } else if (m_items.use_count() > 1) {
            m_items = std::make_shared<std::vector<CRef>>(*m_items);
        }
        return *m_items;
    }
    std::shared_ptr<std::vector<CRef>> m_items;
};

}  // namespace XSI
