// Callback contexts: what the host hands to a plug-in callback behind its context reference.
#pragma once
#include "base.h"
#include "frame_time.h"

namespace XSI {

class XSISDKIMPEXP Context : public CBase {
public:
    Context() = default;
    Context(const CRef& ref);
    CRef GetSource() const;  // the operator, command or menu the callback is about
    CValue GetUserData() const;
    CStatus PutUserData(const CValue& data);
    CValue GetAttribute(const CString& name) const;
    CStatus PutAttribute(const CString& name, const CValue& value);
protected:
    Context(const CRef& ref, std::uint32_t kindMask) : CBase(ref, kindMask) {}
};

class XSISDKIMPEXP OperatorContext : public Context {
public:
    OperatorContext() = default;
    OperatorContext(const CRef& ref);
    CTime GetTime() const;       // the evaluation time
    CRef GetOutputTarget() const; // the primitive the operator writes
};

}  // namespace XSI
