// The VorlaneOp_Apply command: replaces the selected envelope by a VorlaneOp with its inputs.
#include "host/application.h"
#include "host/sdk.h"
#include "operator/guarded_callback.h"
#include "plugin/collect_input_targets.h"
#include "plugin/find_construction_region.h"

namespace {

// The one command flag the command definition turns off.
constexpr LONG kClearedCommandFlag = 0x800000;

}  // namespace

XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_Apply_Init(XSI::CRef& in_ctxt) {
    return vorlane::RunGuarded(L"VorlaneOp_Apply: Unexpected failure", XSI::CStatus::Fail, [&] {
        XSI::Context ctxt(in_ctxt);
        XSI::Command command(ctxt.GetSource());
        command.PutDescription(L"Create an instance of VorlaneOp operator");
        command.SetFlag(kClearedCommandFlag, false);
        return XSI::CStatus(XSI::CStatus::OK);
    });
}

XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_Apply_Execute(XSI::CRef& /*in_ctxt*/) {
    return vorlane::RunGuarded(L"VorlaneOp_Apply: Unexpected failure", XSI::CStatus::Fail, [&] {
        const XSI::Selection selection = vorlane::App().GetSelection();
        // The count is tested first, so GetItem(0) is reached only with exactly one object
        // selected.
        if (selection.GetCount() != 1 || !XSI::Envelope(selection.GetItem(0)).IsValid()) {
            vorlane::App().LogMessage(L"You must select an envelop operator!", XSI::siErrorMsg);
            return XSI::CStatus(XSI::CStatus::InvalidArgument);
        }
        XSI::Envelope envelope(selection.GetItem(0));
        const XSI::Primitive primitive = envelope.GetParent3DObject().GetActivePrimitive();
        // This position in the construction history goes to AddCustomOp as the last argument.
        const LONG region = vorlane::FindConstructionRegion(primitive, envelope);

        // Remembered so that a failure gives back the user's own setting: an envelope that was
        // already muted stays muted.
        const bool wasMuted = envelope.GetMute();
        // Left unmuted, the envelope would deform the mesh as well as the new operator. On success
        // the mute stays in place.
        envelope.PutMute(true);
        try {
            XSI::CValueArray args(5);
            args[0] = XSI::CValue(L"VorlaneOp");
            args[1] = XSI::CValue(primitive.GetRef());
            // The order of these targets matters, because BindInputs finds its inputs by fixed
            // port index: the primitive at 0, the mesh state at 1, the weights at 4, the static
            // state at 5 and the deformer pairs from 8.
            args[2] = XSI::CValue(vorlane::CollectInputTargets(envelope));
            args[3] = XSI::CValue(L"VorlaneOp");
            args[4] = XSI::CValue(region);
            XSI::CValue created;
            const XSI::CStatus status = vorlane::App().ExecuteCommand(L"AddCustomOp", args, created);
            if (status != XSI::CStatus::OK) {
                vorlane::App().LogMessage(L"Apply_VorlaneOp_Execute: Problem calling AddCustomOp", XSI::siErrorMsg);
                vorlane::App().LogMessage(status.GetDescription(), XSI::siInfoMsg);
                // Without the new operator the envelope must go on deforming the mesh.
                envelope.PutMute(wasMuted);
                return status;
            }
        } catch (...) {
            // The same holds when an SDK call throws on the way.
            envelope.PutMute(wasMuted);
            // Passed on so that RunGuarded logs it and returns Fail.
            throw;
        }
        return XSI::CStatus(XSI::CStatus::OK);
    });
}
