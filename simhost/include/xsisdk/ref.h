// CRef: a cheap reference to any host object (or to nothing), and CRefArray.
#pragma once
#include <cstdint>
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

class XSISDKIMPEXP CRefArray {
public:
    CRefArray() = default;
    explicit CRefArray(LONG count) : m_items(count > 0 ? static_cast<size_t>(count) : 0u) {}  // invalid refs
    LONG GetCount() const { return static_cast<LONG>(m_items.size()); }
    void Add(const CRef& r) { m_items.push_back(r); }
    const CRef& operator[](LONG i) const { return m_items[static_cast<size_t>(i)]; }
    CRef& operator[](LONG i) { return m_items[static_cast<size_t>(i)]; }
    CRef GetItem(LONG i) const { return (i >= 0 && i < GetCount()) ? m_items[static_cast<size_t>(i)] : CRef(); }
    void Clear() { m_items.clear(); }
    // Valid when every element refers to an existing object (so an empty array is valid).
    bool IsValid() const;

private:
    std::vector<CRef> m_items;
};

}  // namespace XSI
