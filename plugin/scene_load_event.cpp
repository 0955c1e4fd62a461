// The event callback run after a scene is opened, a file imported or a referenced model loaded.
#include "host/sdk.h"
#include "plugin/refresh_operators.h"

namespace {

XSI::CStatus OnSceneLoaded() noexcept {
    try {
        vorlane::RefreshOperators();
    } catch (...) {
        // The event's answer to the host is the same whatever the refresh met.
    }
    return XSI::CStatus::False;
}

}  // namespace

XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_OnEndSceneOpen_OnEvent(XSI::CRef& /*in_ctxt*/) { return OnSceneLoaded(); }

XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_OnEndFileImport_OnEvent(XSI::CRef& /*in_ctxt*/) { return OnSceneLoaded(); }

XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_OnEndRefModelModLoad_OnEvent(XSI::CRef& /*in_ctxt*/) { return OnSceneLoaded(); }
