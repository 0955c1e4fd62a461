// The host application: log, selection, commands.
#pragma once
#include "base.h"

namespace XSI {

// Hands a plug-in the host's log, selection and commands. Selection's constructor from a reference
// is private, so a filled one comes from Application, its friend, while a default-built one refers
// to nothing.
class XSISDKIMPEXP Selection : public CBase {
public:
    Selection() = default;
    LONG GetCount() const;
    CRef GetItem(LONG index) const;  // not valid outside 0 ≤ index < GetCount()
    // Same range rule as GetItem, since it forwards there.
    CRef operator[](LONG index) const { return GetItem(index); }
private:
    friend class Application;
    explicit Selection(const CRef& ref);
};

class XSISDKIMPEXP Application : public CBase {
public:
    Application();
    ~Application();
    CStatus LogMessage(const CString& text, LONG severity = siInfoMsg) const;
    Selection GetSelection() const;
    CStatus ExecuteCommand(const CString& name, const CValueArray& arguments, CValue& result) const;
};

}  // namespace XSI
