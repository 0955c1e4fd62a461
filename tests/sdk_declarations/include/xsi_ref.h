// CRef (one opaque pointer) and CRefArray (a vptr, an id and a pointer); every member in the library.
#ifndef SDKDECL_XSI_REF_H
#define SDKDECL_XSI_REF_H
#include "xsi_decl.h"
#include "xsi_status.h"
#include "xsi_string.h"

namespace XSI {

// Declares the reference type that the SDK's object classes are built from and converted to,
// together with an array of such references. CValueArray is only named here because Set takes it
// by reference, and xsi_value.h itself includes this header.
class CValueArray;

// No member is virtual, so the object is just its pointer; adding a virtual function or a field
// would break the layout the library works with.
class SICPPSDKDECL CRef {
public:
    CRef();
    CRef(const CRef& in_ref);
    ~CRef();
    CRef& operator=(const CRef& in_ref);
    siClassID GetClassID() const;
    bool IsA(siClassID in_classID) const;
    CString GetClassIDName() const;
    bool IsValid() const;
    operator bool() const;
    bool operator==(const CRef& in_ref) const;
    bool operator!=(const CRef& in_ref) const;
    bool operator<(const CRef& in_ref) const;
    bool operator>(const CRef& in_ref) const;
    CStatus Set(const CString& in_str);
    CString GetAsText() const;

private:
    void* m_ptr;
};

// The order of the virtual members fixes their vtable slots, so they must not be reordered.
class SICPPSDKDECL CRefArray {
public:
    CRefArray(LONG in_size = 0);
    CRefArray(const CRefArray& in_array);
    virtual ~CRefArray();
    CRefArray& operator=(const CRefArray& in_array);
    CRefArray& operator+=(const CRefArray& in_array);
    const CRef& operator[](LONG in_index) const;
    CRef& operator[](LONG in_index);
    virtual CRef GetItem(LONG in_index) const;
    virtual CRef GetItem(const CString& in_name) const;
    virtual void Add(const CRef& in_item);
    virtual LONG GetCount() const;
    virtual bool IsValid() const;
    operator bool() const;
    CStatus Find(const CString& in_type, CRef& io_item) const;
    LONG Set(const CValueArray& in_values);
    LONG Remove(const CRef& in_item);
    void Clear();
    CStatus Resize(LONG in_size);

private:
    LONG m_id;
    // Being mutable, the pointer may be replaced even by a const member.
    mutable void* m_ptr;
};

}  // namespace XSI

#endif
