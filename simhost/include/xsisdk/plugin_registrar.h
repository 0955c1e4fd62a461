// Plug-in registration and the items a plug-in registers: operators, commands, menus, events.
#pragma once
#include "base.h"

namespace XSI {

// Lets a plug-in introduce itself to the host and describe what it registers. A PluginRegistrar
// built from a host reference takes the identity strings and version, and its Register methods
// return a PluginItem for an operator, command, menu or event. Menu and Command take the details
// of their own kind.
class XSISDKIMPEXP PluginItem : public SIObject {
public:
    PluginItem() = default;
    PluginItem(const CRef& ref);
};

class XSISDKIMPEXP PluginRegistrar : public CBase {
public:
    PluginRegistrar() = default;
    PluginRegistrar(const CRef& ref);
    CStatus PutAuthor(const CString& s);
    CStatus PutName(const CString& s);
    CStatus PutEmail(const CString& s);
    CStatus PutURL(const CString& s);
    CStatus PutVersion(LONG major, LONG minor);
    CString GetAuthor() const;
    CString GetName() const;
    CString GetEmail() const;
    CString GetURL() const;
    void GetVersion(LONG& major, LONG& minor) const;
    // The Register methods return no status, so IsValid on the returned item is the check at hand.
    PluginItem RegisterOperator(const CString& name);
    PluginItem RegisterCommand(const CString& name, const CString& scriptName);
    // Swapped flags would still compile, so keep the order: displayName, then dynamic.
    PluginItem RegisterMenu(LONG anchor, const CString& name, bool displayName, bool dynamic);
    PluginItem RegisterEvent(const CString& name, LONG eventId);
};

class XSISDKIMPEXP MenuItem : public SIObject {
public:
    MenuItem() = default;
    MenuItem(const CRef& ref);
    CString GetCommand() const;
};

class XSISDKIMPEXP Menu : public SIObject {
public:
    Menu() = default;
    Menu(const CRef& ref);
    CStatus PutName(const CString& name);
    CStatus PutFilter(const CString& filter);
    // The new item comes back through the reference because the return value carries the status.
    CStatus AddCommandItem(const CString& label, const CString& command, MenuItem& item);
};

class XSISDKIMPEXP Command : public SIObject {
public:
    Command() = default;
    Command(const CRef& ref);
    CStatus PutDescription(const CString& text);
    CString GetDescription() const;
    CStatus SetFlag(LONG flag, bool on);
    bool GetFlag(LONG flag) const;
};

}  // namespace XSI
