// CBase, the abstract root of the API classes: a vptr and the object's CRef. Its copy constructor
// is the implicit one; its assignment is private.
#ifndef SDKDECL_XSI_BASE_H
#define SDKDECL_XSI_BASE_H
#include "xsi_decl.h"
#include "xsi_ref.h"
#include "xsi_status.h"

namespace XSI {

class SICPPSDKDECL CBase {
public:
    CBase();
    virtual ~CBase();
    virtual siClassID GetClassID() const = 0;
    virtual bool IsA(siClassID in_classID) const;
    bool IsA(const CRef& in_ref) const;
    CStatus SetObject(const CRef& in_ref);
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

#endif
