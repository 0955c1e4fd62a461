// The plug-in's entry and exit: its identity, its five items and the load banner.
#include "host/application.h"
#include "host/sdk.h"
#include "operator/guarded_callback.h"
#include "plugin/load_banner.h"

#ifndef VORLANE_AUTHOR
#  define VORLANE_AUTHOR ""
#endif
#ifndef VORLANE_EMAIL
#  define VORLANE_EMAIL ""
#endif
// The build gives the identity as narrow literals; the SDK gets them wide.
#define VORLANE_WIDEN(text) L##text
#define VORLANE_WIDE(text) VORLANE_WIDEN(text)

XSIPLUGINCALLBACK XSI::CStatus XSILoadPlugin(XSI::PluginRegistrar& in_reg) {
    return vorlane::RunGuarded(L"VorlaneOp: Unexpected failure while loading", XSI::CStatus::Fail, [&] {
        in_reg.PutAuthor(VORLANE_WIDE(VORLANE_AUTHOR));
        in_reg.PutName(L"VorlaneOp");
        in_reg.PutEmail(VORLANE_WIDE(VORLANE_EMAIL));
        in_reg.PutURL(L"");
        in_reg.PutVersion(1, 0);

        in_reg.RegisterOperator(L"VorlaneOp");
        in_reg.RegisterCommand(L"VorlaneOp_Apply", L"VorlaneOp_Apply");
        in_reg.RegisterMenu(XSI::siMenuTbAnimateDeformEnvelopeID, L"VorlaneOp_Menu", false, false);
        in_reg.RegisterEvent(L"VorlaneOp_OnEndFileImport", XSI::siOnEndFileImport);
        in_reg.RegisterEvent(L"VorlaneOp_OnEndSceneOpen", XSI::siOnEndSceneOpen);

        // The banner shows what the host now holds, not what was handed to it.
        const XSI::CString author = in_reg.GetAuthor();
        const XSI::CString email = in_reg.GetEmail();
        LONG major = 0;
        LONG minor = 0;
        in_reg.GetVersion(major, minor);
        vorlane::App().LogMessage(vorlane::LoadBanner(major, minor, author, email), XSI::siInfoMsg);
        return XSI::CStatus(XSI::CStatus::OK);
    });
}

XSIPLUGINCALLBACK XSI::CStatus XSIUnloadPlugin(XSI::PluginRegistrar& /*in_reg*/) {
    return XSI::CStatus::OK;
}
