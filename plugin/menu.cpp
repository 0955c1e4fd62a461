// The "&Apply Vorlane" menu, offered on operators.
#include "host/sdk.h"
#include "operator/guarded_callback.h"

// Fills the menu that XSILoadPlugin registers as "VorlaneOp_Menu"; RunGuarded supplies the failing
// status.
XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_Menu_Init(XSI::CRef& in_ctxt) {
    return vorlane::RunGuarded(L"VorlaneOp: Unexpected failure while building the menu", XSI::CStatus::Fail, [&] {
        XSI::Context ctxt(in_ctxt);
        XSI::Menu menu(ctxt.GetSource());
        menu.PutName(L"&Apply Vorlane");
        menu.PutFilter(XSI::siOperatorFilter);
        XSI::MenuItem item;
        // The second string must match the command name registered in XSILoadPlugin. `item` only
        // receives the new entry.
        menu.AddCommandItem(L"Apply Vorlane", L"VorlaneOp_Apply", item);
        return XSI::CStatus(XSI::CStatus::OK);
    });
}
