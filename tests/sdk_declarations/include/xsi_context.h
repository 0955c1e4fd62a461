// Context.
#ifndef SDKDECL_XSI_CONTEXT_H
#define SDKDECL_XSI_CONTEXT_H
#include "xsi_base.h"
#include "xsi_value.h"

namespace XSI {

// Declares a handle that gives access to a source object, one user data value and any number of
// attributes looked up by name. GetUserData and GetAttribute are non-const, so a const Context
// offers only GetSource of these.
class SICPPSDKDECL Context : public CBase {
public:
    Context();
    ~Context();
    Context(const CRef& in_ref);
    Context(const Context& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Context& operator=(const Context& in_obj);
    Context& operator=(const CRef& in_ref);
    CRef GetSource() const;
    CValue GetUserData();
    CStatus PutUserData(const CValue& in_val);
    CValue GetAttribute(const CString& in_name);
    CStatus PutAttribute(const CString& in_name, const CValue& in_val);

private:
    // Being private, these stop outside code from taking a Context's address with &.
    Context* operator&() const;
    Context* operator&();
};

}  // namespace XSI

#endif
