// Define, init and term of VorlaneOp instances, and what happens when memory runs out.
#include <gtest/gtest.h>

#include "common/allocation_hooks.h"
#include "operator_fixture.h"

namespace {

using vorlane::rkDualQuaternionOperator;

// Compares with flag and not with zero, so that a mask of several bits counts only when all of
// them are set.
bool FlagOf(const XSI::CRef& op, const wchar_t* parameter, LONG flag) {
    return (XSI::CustomOperator(op).GetParameter(parameter).GetCapabilities() & flag) == flag;
}

TEST_F(OperatorTest, DefineSetsEvaluationAndCapabilityFlags) {
    const XSI::CRef op = ReplaceEnvelope();
    XSI::CustomOperator custom(op);
    // Values that define has to overwrite. Without them, false and 0 could be mere defaults and
    // the checks below would prove nothing.
    custom.PutAlwaysEvaluate(true);
    custom.PutDebug(3);
    XSI::CRef ctxt = ContextOf(op);
    EXPECT_EQ(VorlaneOpCallbacks().define(ctxt), XSI::CStatus::OK);

    EXPECT_FALSE(custom.GetAlwaysEvaluate());
    EXPECT_EQ(custom.GetDebug(), 0);
    EXPECT_TRUE(FlagOf(op, L"Mute", XSI::siAnimatable));
    EXPECT_TRUE(FlagOf(op, L"Name", XSI::siNotInspectable));
    EXPECT_TRUE(FlagOf(op, L"Debug", XSI::siNotInspectable));
    EXPECT_TRUE(FlagOf(op, L"AlwaysEvaluate", XSI::siNotInspectable));
    EXPECT_FALSE(FlagOf(op, L"Mute", XSI::siNotInspectable));
}

TEST_F(OperatorTest, DefineSucceedsWithoutOneOfItsParameters) {
    const XSI::CRef op = ReplaceEnvelope();
    // Cleared first, because the flag may be set from when the operator was added. Finding it set
    // afterwards shows that this call of define got past the missing Name.
    XSI::CustomOperator(op).GetParameter("AlwaysEvaluate").PutCapabilityFlag(XSI::siNotInspectable, false);
    host.RemoveParameter(op, "Name");
    XSI::CRef ctxt = ContextOf(op);

    EXPECT_EQ(VorlaneOpCallbacks().define(ctxt), XSI::CStatus::OK);
    EXPECT_TRUE(FlagOf(op, L"AlwaysEvaluate", XSI::siNotInspectable));  // the later parameters still get theirs
}

// Two instances on the same inputs must not share a record, as it holds the map, counts and
// buffers of one operator. Init leaves it blank: the binding waits for the first update.
TEST_F(OperatorTest, InitGivesEachInstanceAFreshUnboundRecord) {
    const XSI::CRef first = ReplaceEnvelope();
    const XSI::CRef second = AddVorlaneOp(testrig::InputTargets(rig.envelope));
    rkDualQuaternionOperator* record = RecordOf(first);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record, RecordOf(second));

    EXPECT_FALSE(record->m_initialized);
    EXPECT_EQ(record->m_num_port_deformers, 0);
    EXPECT_EQ(record->m_num_deformers, 0);
    EXPECT_EQ(record->m_dual_quats, nullptr);
    EXPECT_EQ(record->m_deformer_map.GetCount(), 0);
    EXPECT_EQ(record->m_positions.GetCount(), 0);
    EXPECT_FALSE(record->m_mesh_kine.IsValid());
}

// Term has to clear the user data as well as free the record. If the pointer stayed, the second
// call would release the same memory again.
TEST_F(OperatorTest, TermWithoutUpdateReleasesTheRecordAndLeavesNoneBehind) {
    const XSI::CRef op = ReplaceEnvelope();
    XSI::CRef ctxt = ContextOf(op);
    ASSERT_NE(RecordOf(op), nullptr);

    EXPECT_EQ(VorlaneOpCallbacks().term(ctxt), XSI::CStatus::OK);
    EXPECT_EQ(RecordOf(op), nullptr);
    // Term again, now with empty user data: nothing to release, still success.
    EXPECT_EQ(VorlaneOpCallbacks().term(ctxt), XSI::CStatus::OK);
    EXPECT_TRUE(Errors().empty());
}

// Here an update has run, so the record owns the m_dual_quats array, which term must release along
// with it.
TEST_F(OperatorTest, TermReleasesABoundRecordWithItsArray) {
    const XSI::CRef op = ReplaceEnvelope();
    ASSERT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
    ASSERT_NE(RecordOf(op)->m_dual_quats, nullptr);
    XSI::CRef ctxt = ContextOf(op);
    EXPECT_EQ(VorlaneOpCallbacks().term(ctxt), XSI::CStatus::OK);  // the sanitizer build checks the release
    EXPECT_EQ(RecordOf(op), nullptr);
}

TEST_F(OperatorTest, InitWithoutMemoryLeavesTheInstanceWithoutRecord) {
    // The host's own envelope would move the points at kTwistFrame, and the comparison with the
    // base positions at the end would fail, so it is muted.
    XSI::Operator(rig.envelope).PutMute(true);
    XSI::CRef op;
    {
        // Limits the failure to the adding of the operator. The throwing forms of new still work,
        // so strings and vectors get their memory. op is declared outside the block because the
        // instance is handed back even though the call fails.
        testalloc::NothrowNewFails noMemory;
        EXPECT_NE(host.AddCustomOperator("VorlaneOp", rig.primitive, testrig::InputTargets(rig.envelope), "VorlaneOp",
                                         3, &op),
                  XSI::CStatus::OK);
    }
    ASSERT_TRUE(op.IsValid());
    EXPECT_EQ(RecordOf(op), nullptr);
    EXPECT_EQ(CountLogged("rkDualQuaternionOperator: Not enough memory for the operator instance"), 1);

    // An update then finds no record: it fails and the mesh keeps its input.
    host.ClearLog();
    // Memory is available again by now, but init is not repeated, so the instance stays without a
    // record.
    EXPECT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::Fail);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].text, "rkDualQuaternionOperator: Operator instance has no data. Exiting!");
    EXPECT_TRUE(SamePositions(Positions(), host.BasePositions(rig.mesh)));
}

TEST_F(OperatorTest, BindingWithoutMemoryForTheDeformersRefusesToEvaluate) {
    const XSI::CRef op = ReplaceEnvelope();
    XSI::CStatus status;
    {
        // The record already exists, made by init while memory was there. What fails is the array
        // that the binding allocates in the first update, and the evaluation then stops at the
        // null m_dual_quats before it writes a position.
        testalloc::NothrowNewFails noMemory;
        status = UpdateAt(op, testrig::kTwistFrame);
    }
    EXPECT_EQ(status, XSI::CStatus::Fail);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].text, "rkDualQuaternionOperator: No storage for the deformers. Exiting!");
    EXPECT_TRUE(SamePositions(Positions(), host.BasePositions(rig.mesh)));
    EXPECT_EQ(RecordOf(op)->m_dual_quats, nullptr);
}

}  // namespace
