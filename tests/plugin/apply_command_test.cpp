// The VorlaneOp_Apply command run through the host on the twist rig.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plugin_fixture.h"

namespace {

// Runs VorlaneOp_Apply through the simulated host on twist rigs and checks the result in the
// operator stack, the mute flag, the log and the evaluated points. The fixture loads the plug-in
// before each test, and its Apply sets the selection and runs the command. One group of tests
// covers success and the place of the new operator in the stack; the other covers refused
// selections and an AddCustomOp that fails or throws, where the envelope must end as it began.
// Tests that loop over mute states or stack orders start a new scene for each pass.
std::vector<std::uint64_t> Ids(const XSI::CRefArray& refs) {
    std::vector<std::uint64_t> ids;
    for (LONG i = 0; i < refs.GetCount(); ++i) ids.push_back(simhost::ObjectId(refs[i]));
    return ids;
}

TEST_F(PluginTest, ApplyReplacesTheSelectedEnvelopeByVorlaneOp) {
    const testrig::TwistRig rig = testrig::BuildTwistRig();
    // Loading the plug-in has already logged its banner, which would make the empty-log check
    // below fail.
    host.ClearLog();
    ASSERT_EQ(Apply({rig.envelope}), XSI::CStatus::OK);
    EXPECT_TRUE(host.Log().empty());

    EXPECT_TRUE(IsMuted(rig.envelope));
    const auto ops = VorlaneOpsOn(rig.primitive);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(StackNames(rig.primitive),
              (std::vector<std::string>{"Modeling", "Shape Modeling", "Animation", "Envelope", "VorlaneOp"}));
    // Comparing ids in sequence checks the order of the inputs as well as their identity.
    EXPECT_EQ(Ids(testrig::InputTargets(ops[0])), Ids(testrig::InputTargets(rig.envelope)));
    EXPECT_EQ(testrig::InputTargets(ops[0]).GetCount(), 11);

    // The twisted joint keeps its radius: the mesh is now skinned by dual quaternions.
    ASSERT_EQ(host.Evaluate(rig.mesh, testrig::kTwistFrame), XSI::CStatus::OK);
    // A total of one means that Apply itself did not run the update and that one evaluation runs
    // it once.
    EXPECT_EQ(host.UpdateCount(ops[0]), 1);
    const auto p = host.Positions(rig.mesh);
    for (int k = 0; k < testrig::kPointsPerRing; ++k) {
        const XSI::MATH::CVector3 mid = p[testrig::kBlendRing * testrig::kPointsPerRing + k];
        // Averaging two copies of a point turned t apart gives radius cos(t/2), about 0.707 for 90
        // degrees, so a radius of 1 rules out a plain linear blend.
        EXPECT_NEAR(testrig::RadiusAboutX(mid), 1.0, 1e-9);
    }
    const XSI::MATH::CVector3 first = p[testrig::kBlendRing * testrig::kPointsPerRing];
    // The radius would also stay 1 if the ring had not turned at all, so the angle must show the
    // turn: 45 degrees.
    EXPECT_NEAR(testrig::AngleAboutX(first), testrig::kPi / 4.0, 1e-6);
}

TEST_F(PluginTest, ApplyRefusesAnythingButOneEnvelope) {
    const testrig::TwistRig a = testrig::BuildTwistRig("A");
    const testrig::TwistRig b = testrig::BuildTwistRig("B");
    const struct {
        const char* what;
        std::vector<XSI::CRef> selection;
    } cases[] = {
        {"nothing selected", {}},
        {"two envelopes", {a.envelope, b.envelope}},
        {"the mesh", {a.mesh}},
        {"the mesh's primitive", {a.primitive}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.ClearLog();
        // The fixture's Apply takes an initializer list, which a vector from the table cannot
        // become, so the selection is built by hand here.
        XSI::CRefArray selection;
        for (const XSI::CRef& r : c.selection) selection.Add(r);
        host.SetSelection(selection);
        XSI::CValue result;
        EXPECT_EQ(host.ExecuteCommand("VorlaneOp_Apply", XSI::CValueArray(), result), XSI::CStatus::InvalidArgument);
        // Stops the test before the entry is indexed, and shows that a refusal logs one message
        // and no more.
        ASSERT_EQ(host.Log().size(), 1u);
        EXPECT_EQ(host.Log()[0].text, "You must select an envelop operator!");
        EXPECT_EQ(host.Log()[0].severity, XSI::siErrorMsg);
        // Both rigs are checked in each case, since the status alone would not reveal an envelope
        // muted before the refusal. Nothing may change, so one scene serves all the cases.
        EXPECT_FALSE(IsMuted(a.envelope));
        EXPECT_FALSE(IsMuted(b.envelope));
        EXPECT_TRUE(VorlaneOpsOn(a.primitive).empty());
        EXPECT_TRUE(VorlaneOpsOn(b.primitive).empty());
    }
}

// The region Apply computes shows in where the host puts the new operator: at the top of it.
TEST_F(PluginTest, ApplyBuildsInTheEnvelopesConstructionRegion) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(simhost::Host&, const testrig::TwistRig&, const XSI::CRefArray& stack)> arrange;
        Names expected;
    };
    // The stack of a fresh rig: Modeling, Shape Modeling, Animation, Envelope.
    auto order = [](std::initializer_list<int> indices, const XSI::CRefArray& stack) {
        // Indices refer to the fresh stack, bottom first: {3, 0, 1, 2} puts Envelope below
        // Modeling, and {0, 1, 2} leaves Envelope out.
        XSI::CRefArray out;
        for (int i : indices) out.Add(stack[i]);
        return out;
    };
    const Case cases[] = {
        {"no marker before the envelope: 0",
         [&](simhost::Host& h, const testrig::TwistRig& r, const XSI::CRefArray& s) {
             h.SetStack(r.primitive, order({3, 0, 1, 2}, s));
         },
         {"Envelope", "VorlaneOp", "Modeling", "Shape Modeling", "Animation"}},
        {"envelope not in the stack: 0",
         [&](simhost::Host& h, const testrig::TwistRig& r, const XSI::CRefArray& s) {
             // With no envelope to search from, the new operator still gets built, at the bottom
             // below Modeling.
             h.SetStack(r.primitive, order({0, 1, 2}, s));
         },
         {"VorlaneOp", "Modeling", "Shape Modeling", "Animation"}},
        {"Shape Modeling: 2",
         [&](simhost::Host& h, const testrig::TwistRig& r, const XSI::CRefArray& s) {
             h.SetStack(r.primitive, order({0, 1, 3, 2}, s));
         },
         {"Modeling", "Shape Modeling", "Envelope", "VorlaneOp", "Animation"}},
        {"Modeling then Animation: 3",
         [&](simhost::Host& h, const testrig::TwistRig& r, const XSI::CRefArray& s) {
             // Both Modeling and Animation lie below the envelope here; the later one, Animation,
             // decides the region.
             h.SetStack(r.primitive, order({0, 2, 3, 1}, s));
         },
         {"Modeling", "Animation", "Envelope", "VorlaneOp", "Shape Modeling"}},
        {"ANIMATION in capitals counts",
         [&](simhost::Host& h, const testrig::TwistRig& r, const XSI::CRefArray& s) {
             h.SetStack(r.primitive, order({0, 3, 1}, s));
             // Inserted at index 1, so it takes the place of the real Animation object, which the
             // order above left out.
             h.AddStackObject(r.primitive, "ANIMATION", "marker", 1);
         },
         {"Modeling", "ANIMATION", "Envelope", "VorlaneOp", "Shape Modeling"}},
        {"Animation2 is no marker",
         [&](simhost::Host& h, const testrig::TwistRig& r, const XSI::CRefArray& s) {
             h.SetStack(r.primitive, order({0, 3, 1, 2}, s));
             // Were this name taken for Animation, the operator would go to the region of the real
             // marker, which is last in this stack, and not directly above Envelope.
             h.AddStackObject(r.primitive, "Animation2", "inert", 1);
         },
         {"Modeling", "Animation2", "Envelope", "VorlaneOp", "Shape Modeling", "Animation"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.NewScene();
        const testrig::TwistRig rig = testrig::BuildTwistRig();
        // The index lists in the cases hold for this starting order, so a rig built differently
        // stops the test here.
        ASSERT_EQ(StackNames(rig.primitive), (Names{"Modeling", "Shape Modeling", "Animation", "Envelope"}));
        c.arrange(host, rig, host.Stack(rig.primitive));
        ASSERT_EQ(Apply({rig.envelope}), XSI::CStatus::OK);
        EXPECT_EQ(StackNames(rig.primitive), c.expected);
    }
}

TEST_F(PluginTest, FailedAddCustomOpLeavesTheEnvelopeAsItWasAndFails) {
    // Both starting states are needed: code that simply unmuted the envelope on failure would pass
    // for false and fail for true.
    for (const bool mutedBefore : {false, true}) {
        SCOPED_TRACE(mutedBefore);
        host.NewScene();
        const testrig::TwistRig rig = testrig::BuildTwistRig();
        XSI::Operator(rig.envelope).PutMute(mutedBefore);
        host.FailCommand("AddCustomOp", XSI::CStatus::Fail);

        EXPECT_EQ(Apply({rig.envelope}), XSI::CStatus::Fail);
        // Nothing clears the log in this loop, so the exact count relies on NewScene also dropping
        // the load banner and the entries of the previous pass.
        ASSERT_EQ(host.Log().size(), 2u);
        EXPECT_EQ(host.Log()[0].text, "Apply_VorlaneOp_Execute: Problem calling AddCustomOp");
        EXPECT_EQ(host.Log()[0].severity, XSI::siErrorMsg);
        EXPECT_EQ(host.Log()[1].text, simhost::Utf8(XSI::CStatus(XSI::CStatus::Fail).GetDescription()));
        EXPECT_EQ(host.Log()[1].severity, XSI::siInfoMsg);
        EXPECT_EQ(IsMuted(rig.envelope), mutedBefore);
        EXPECT_TRUE(VorlaneOpsOn(rig.primitive).empty());
    }
}

// An SDK call that throws after the mute: the envelope is as it was, and Apply fails.
TEST_F(PluginTest, ThrowingAddCustomOpLeavesTheEnvelopeAsItWasAndFails) {
    for (const bool mutedBefore : {false, true}) {
        SCOPED_TRACE(mutedBefore);
        host.NewScene();
        const testrig::TwistRig rig = testrig::BuildTwistRig();
        XSI::Operator(rig.envelope).PutMute(mutedBefore);
        host.ThrowFromCommand("AddCustomOp", true);

        EXPECT_EQ(Apply({rig.envelope}), XSI::CStatus::Fail);
        // A thrown failure leaves one general message, against two entries for a returned one: the
        // AddCustomOp message and the status description do not appear.
        ASSERT_EQ(host.Log().size(), 1u);
        EXPECT_EQ(host.Log()[0].text, "VorlaneOp_Apply: Unexpected failure");
        EXPECT_EQ(host.Log()[0].severity, XSI::siErrorMsg);
        EXPECT_EQ(IsMuted(rig.envelope), mutedBefore);
        EXPECT_TRUE(VorlaneOpsOn(rig.primitive).empty());
    }
}

}  // namespace
