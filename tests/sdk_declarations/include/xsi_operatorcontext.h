// OperatorContext.
#ifndef SDKDECL_XSI_OPERATORCONTEXT_H
#define SDKDECL_XSI_OPERATORCONTEXT_H
#include "xsi_context.h"
#include "xsi_time.h"

namespace XSI {

// Declares the context that gives an operator its evaluation time, its output and its input
// values. User data and named attributes come from the Context base.
class SICPPSDKDECL OperatorContext : public Context {
public:
    OperatorContext();
    ~OperatorContext();
    OperatorContext(const CRef& in_ref);
    OperatorContext(const OperatorContext& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    OperatorContext& operator=(const OperatorContext& in_obj);
    OperatorContext& operator=(const CRef& in_ref);
    CTime GetTime() const;
    // A plain CRef, so the caller must wrap it in the class that fits the target.
    CRef GetOutputTarget() const;
    CRef GetOutputPort() const;
    // Same parameters and defaults as Operator::GetInputValue, so a port is addressed alike in
    // both.
    CValue GetInputValue(LONG in_port, LONG in_group = 0, LONG in_instance = 0) const;
    CValue GetInputValue(const CString& in_port, const CString& in_group = CString(), LONG in_instance = 0) const;

private:
    OperatorContext* operator&() const;
    OperatorContext* operator&();
};

}  // namespace XSI

#endif
