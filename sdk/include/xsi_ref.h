// CRef: a cheap reference to any host object (or to nothing), and CRefArray.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "xsi_decl.h"
#include "xsi_status.h"
#include "xsi_string.h"

namespace simhost { namespace detail { struct SdkAccess; } }

namespace XSI {

class CValueArray;

class SICPPSDKDECL CRef {
public:
    CRef();
    CRef(const CRef& in_ref);
    ~CRef();
    CRef& operator=(const CRef& in_ref);

    siClassID GetClassID() const;
    bool IsA(siClassID in_classID) const;
    CString GetClassIDName() const;
    bool IsValid() const;  // the object still exists in the scene
    operator bool() const;
    bool operator==(const CRef& in_ref) const { return m_id == in_ref.m_id; }
    bool operator!=(const CRef& in_ref) const { return m_id != in_ref.m_id; }
    bool operator<(const CRef& in_ref) const { return m_id < in_ref.m_id; }
    bool operator>(const CRef& in_ref) const { return m_id > in_ref.m_id; }
    CStatus Set(const CString& in_str);  // finds the object of that full name; fails when none
    CString GetAsText() const;           // full name, empty when not valid

private:
    friend struct simhost::detail::SdkAccess;
    std::uint64_t m_id;   // 0: nothing
    std::int32_t m_view;  // which geometry a primitive reference stands for inside an evaluation
};

// Copies share their elements until one of them changes (copy on write), so that handing out
// a list the host keeps costs no allocation.
class SICPPSDKDECL CRefArray {
public:
    CRefArray(LONG in_size = 0);  // in_size references to nothing
    CRefArray(const CRefArray& in_array);
    virtual ~CRefArray();
    CRefArray& operator=(const CRefArray& in_array);
    CRefArray& operator+=(const CRefArray& in_array);

    const CRef& operator[](LONG in_index) const { return (*m_items)[static_cast<std::size_t>(in_index)]; }
    CRef& operator[](LONG in_index);
    // Not valid outside 0 ≤ index < GetCount().
    virtual CRef GetItem(LONG in_index) const;
    virtual CRef GetItem(const CString& in_name) const;
    virtual void Add(const CRef& in_item);
    virtual LONG GetCount() const;
    // Valid when every element refers to an existing object (so an empty array is valid).
    virtual bool IsValid() const;
    void Clear();
    CStatus Resize(LONG in_size);

private:
    std::vector<CRef>& Own();
    std::shared_ptr<std::vector<CRef>> m_items;
};

}  // namespace XSI
