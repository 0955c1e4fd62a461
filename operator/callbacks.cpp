// VorlaneOp's define, init, update and term callbacks.
#include "operator/callbacks.h"

#include <new>

#include "host/application.h"
#include "operator/dual_quaternion_operator.h"
#include "operator/guarded_callback.h"
#include "operator/operator_messages.h"

using vorlane::App;
using vorlane::rkDualQuaternionOperator;

namespace {

// The pointer returns through the same void* that Init stored, which is what makes the static_cast
// valid. It is null when Init could not allocate and again after Term, so both callers test it
// before use.
rkDualQuaternionOperator* RecordOf(XSI::Context& ctxt) {
    return static_cast<rkDualQuaternionOperator*>(static_cast<void*>(ctxt.GetUserData()));
}

}  // namespace

XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_Define(XSI::CRef& in_ctxt) {
    // An exception in here is logged but still answered with OK, unlike in Init and Update, which
    // answer Fail.
    return vorlane::RunGuarded(vorlane::kMsgUnexpectedFailure, XSI::CStatus::OK, [&] {
        XSI::Context ctxt(in_ctxt);
        XSI::CustomOperator op(ctxt.GetSource());
        // The host then evaluates the operator only when something it depends on has changed, not
        // on each request.
        op.PutAlwaysEvaluate(false);
        op.PutDebug(0);
        op.GetParameter(L"Mute").PutCapabilityFlag(XSI::siAnimatable, true);
        op.GetParameter(L"Name").PutCapabilityFlag(XSI::siNotInspectable, true);
        op.GetParameter(L"Debug").PutCapabilityFlag(XSI::siNotInspectable, true);
        op.GetParameter(L"AlwaysEvaluate").PutCapabilityFlag(XSI::siNotInspectable, true);
        return XSI::CStatus(XSI::CStatus::OK);
    });
}

XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_Init(XSI::CRef& in_ctxt) {
    return vorlane::RunGuarded(vorlane::kMsgUnexpectedFailure, XSI::CStatus::Fail, [&] {
        XSI::OperatorContext ctxt(in_ctxt);
        // With nothrow, running out of memory for the record gives null and its own message below.
        // An exception from a member's constructor still ends in RunGuarded.
        auto* record = new (std::nothrow) rkDualQuaternionOperator();
        if (record == nullptr) {
            // The user data stays empty, so update and term find no record and touch nothing.
            App().LogMessage(vorlane::kMsgRecordAllocation, XSI::siErrorMsg);
            return XSI::CStatus(XSI::CStatus::Fail);
        }
        // From here the user data holds the only pointer to the record, and Term is what deletes
        // it.
        ctxt.PutUserData(XSI::CValue(static_cast<void*>(record)));
        return XSI::CStatus(XSI::CStatus::OK);
    });
}

XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_Update(XSI::CRef& in_ctxt) {
    return vorlane::RunGuarded(vorlane::kMsgUnexpectedFailure, XSI::CStatus::Fail, [&] {
        XSI::OperatorContext ctxt(in_ctxt);
        rkDualQuaternionOperator* record = RecordOf(ctxt);
        if (record == nullptr) {
            App().LogMessage(vorlane::kMsgNoRecord, XSI::siErrorMsg);
            return XSI::CStatus(XSI::CStatus::Fail);
        }
        // The binding's status is dropped because Evaluate makes its own checks. After an early
        // exit from BindInputs the mesh states are still default-constructed, hence invalid, so
        // Evaluate refuses to run on this and later updates.
        if (!record->m_initialized) record->BindInputs(in_ctxt);
        return record->Evaluate(in_ctxt);
    });
}

XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_Term(XSI::CRef& in_ctxt) {
    return vorlane::RunGuarded(vorlane::kMsgUnexpectedFailure, XSI::CStatus::OK, [&] {
        XSI::OperatorContext ctxt(in_ctxt);
        rkDualQuaternionOperator* record = RecordOf(ctxt);
        if (record != nullptr) {
            // Term is a member call on the record, so it has to come before the delete.
            record->Term(in_ctxt);
            delete record;
            // No address of a released record stays behind for a later callback to follow.
            ctxt.PutUserData(XSI::CValue(static_cast<void*>(nullptr)));
        }
        return XSI::CStatus(XSI::CStatus::OK);
    });
}
