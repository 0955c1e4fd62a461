// PluginRegistrar: the plug-in's identity and the items it registers at load.
#pragma once
#include "xsi_decl.h"
#include "xsi_pluginitem.h"
#include "xsi_siobject.h"

namespace XSI {

// Carries the plug-in's identity and its registrations to the host during load. XSILoadPlugin puts
// the identity first, then registers its items, and last reads author, e-mail and version back for
// the banner.
class SICPPSDKDECL PluginRegistrar : public SIObject {
public:
    PluginRegistrar();
    ~PluginRegistrar();
    PluginRegistrar(const CRef& in_ref);
    PluginRegistrar(const PluginRegistrar& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    PluginRegistrar& operator=(const PluginRegistrar& in_obj);
    PluginRegistrar& operator=(const CRef& in_ref);
    CStatus PutAuthor(const CString& in_author);
    CStatus PutEmail(const CString& in_email);
    CStatus PutURL(const CString& in_url);
    CStatus PutVersion(LONG in_major, LONG in_minor);
    CString GetAuthor() const;
    CString GetEmail() const;
    CString GetURL() const;
    // The loader zeroes both variables beforehand, so they are defined even if nothing is written;
    // after PutVersion(1, 0) the banner shows v1.0.
    CStatus GetVersion(LONG& out_major, LONG& out_minor) const;
    PluginItem RegisterOperator(const CString& in_name);
    PluginItem RegisterCommand(const CString& in_name, const CString& in_scriptName);
    PluginItem RegisterCommand(const CString& in_name);  // the script name is the name
    PluginItem RegisterMenu(siMenuAnchorPoints in_anchor, const CString& in_name, bool in_bDisplayAsSubmenu = true,
                            bool in_bDynamicMenu = true);
    // The name is the stem of the exported callback: "VorlaneOp_OnEndSceneOpen" is served by
    // VorlaneOp_OnEndSceneOpen_OnEvent, so rename both together.
    PluginItem RegisterEvent(const CString& in_name, const siEventID in_type);

private:
    PluginRegistrar* operator&() const;
    PluginRegistrar* operator&();
};

}  // namespace XSI
