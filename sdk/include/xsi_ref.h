// CRef: a cheap reference to any host object (or to nothing), and CRefArray.
#pragma once
#include "xsi_decl.h"
#include "xsi_status.h"
#include "xsi_string.h"

namespace XSI {

class CValueArray;

// One opaque pointer; every member is library code.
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
    bool operator==(const CRef& in_ref) const;
    bool operator!=(const CRef& in_ref) const;
    bool operator<(const CRef& in_ref) const;
    bool operator>(const CRef& in_ref) const;
    CStatus Set(const CString& in_str);  // finds the object of that full name; fails when none
    CString GetAsText() const;           // full name, empty when not valid

private:
    friend struct SdkAccess;
    void* m_ptr;
};

// Copies share their elements until one of them changes (copy on write), so that handing out
// a list the host keeps costs no allocation. The virtual members come in the host's slot order.
class SICPPSDKDECL CRefArray {
public:
    CRefArray(LONG in_size = 0);  // in_size references to nothing
    CRefArray(const CRefArray& in_array);
    virtual ~CRefArray();
    CRefArray& operator=(const CRefArray& in_array);
    CRefArray& operator+=(const CRefArray& in_array);

    const CRef& operator[](LONG in_index) const;
    CRef& operator[](LONG in_index);
    // Not valid outside 0 ≤ index < GetCount().
    virtual CRef GetItem(LONG in_index) const;
    virtual CRef GetItem(const CString& in_name) const;
    virtual void Add(const CRef& in_item);
    virtual LONG GetCount() const;
    // Valid when every element refers to an existing object (so an empty array is valid).
    virtual bool IsValid() const;
    operator bool() const;  // IsValid()
    // The first element of that type (SIObject::GetType); False, and `io_item` unchanged, when none.
    CStatus Find(const CString& in_type, CRef& io_item) const;
    // The references the values hold, in place of the elements; returns the new count.
    LONG Set(const CValueArray& in_values);
    // Removes the first element equal to `in_item`; returns where it was, -1 when nowhere.
    LONG Remove(const CRef& in_item);
    void Clear();
    CStatus Resize(LONG in_size);

private:
    [[maybe_unused]] LONG m_id;  // unused by the simulated host
    mutable void* m_ptr;
};

}  // namespace XSI
