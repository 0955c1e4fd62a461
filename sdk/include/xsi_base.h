// CBase: the root of the typed views on host objects. A view built from a CRef of the wrong
// kind is simply not valid; every call on an invalid view returns an empty value or a failing status.
#pragma once
#include "xsi_decl.h"
#include "xsi_ref.h"
#include "xsi_status.h"

namespace XSI {

// A vtable (destructor, GetClassID, IsA, in that order) and the object's reference; the copy
// constructor is the implicit one.
class SICPPSDKDECL CBase {
public:
    CBase();
    virtual ~CBase();
    virtual siClassID GetClassID() const = 0;
    virtual bool IsA(siClassID in_classID) const;
    bool IsA(const CRef& in_ref) const;
    CStatus SetObject(const CRef& in_ref);  // fails (and keeps the reference) when of another kind
    bool IsValid() const;
    void ResetObject();
    operator CRef&();
    const CRef& GetRef() const;
    bool operator==(const CBase& in_obj) const;
    bool operator!=(const CBase& in_obj) const;

private:
    CBase& operator=(const CBase& in_obj);
    CBase* operator&() const;
    CBase* operator&();
    CRef m_ref;
};

}  // namespace XSI
