// After a scene is opened or a file imported, every VorlaneOp evaluates again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/loaded_library.h"
#include "plugin_fixture.h"

namespace {

XSI::CStatus PassThrough(XSI::CRef&) { return XSI::CStatus::OK; }

// A rig whose envelope is replaced by a VorlaneOp through the Apply command, evaluated once.
struct AppliedRig {
    testrig::TwistRig rig;
    XSI::CRef op;
};

class SceneRefreshTest : public PluginTest {
public:
    AppliedRig ApplyOn(const std::string& model) {
        AppliedRig applied;
        applied.rig = testrig::BuildTwistRig(model);
        EXPECT_EQ(Apply({applied.rig.envelope}), XSI::CStatus::OK);
        const auto ops = VorlaneOpsOn(applied.rig.primitive);
        if (!ops.empty()) applied.op = ops[0];
        host.Evaluate(applied.rig.mesh, DBL_MAX);
        return applied;
    }
    // Calls the exported event callback `name` the way the host would.
    XSI::CStatus CallEvent(const char* name) {
        auto callback = reinterpret_cast<XSI::CStatus (*)(XSI::CRef&)>(testlib::LoadedSymbol(kPath, name));
        XSI::CRef context;
        return callback ? callback(context) : XSI::CStatus(XSI::CStatus::Unexpected);
    }
};

TEST_F(SceneRefreshTest, OpeningASceneEvaluatesEachVorlaneOpAgainAndKeepsSubdLoop) {
    const AppliedRig a = ApplyOn("A");
    const AppliedRig b = ApplyOn("B");
    // A number must come back as that number, not as its truth value.
    ASSERT_EQ(SubdLoopOf(a.rig.primitive).PutValue(XSI::CValue(2)), XSI::CStatus::OK);
    host.EvaluateDirty();
    const int updatesA = host.UpdateCount(a.op), updatesB = host.UpdateCount(b.op);
    host.ClearLog();

    host.OpenScene();
    EXPECT_EQ(host.UpdateCount(a.op), updatesA + 1);
    EXPECT_EQ(host.UpdateCount(b.op), updatesB + 1);
    const XSI::CValue loopA = SubdLoopOf(a.rig.primitive).GetValue();
    EXPECT_EQ(loopA.m_t, XSI::CValue::siInt4);
    EXPECT_EQ(static_cast<LONG>(loopA), 2);
    const XSI::CValue loopB = SubdLoopOf(b.rig.primitive).GetValue();
    EXPECT_EQ(loopB.m_t, XSI::CValue::siInt4);
    EXPECT_EQ(static_cast<LONG>(loopB), 0);
    EXPECT_TRUE(host.Log().empty());
}

TEST_F(SceneRefreshTest, ImportingAFileRefreshesToo) {
    const AppliedRig a = ApplyOn("A");
    const int updates = host.UpdateCount(a.op);
    host.ImportFile();
    EXPECT_EQ(host.UpdateCount(a.op), updates + 1);
}

TEST_F(SceneRefreshTest, OtherOperatorsAreLeftAlone) {
    // A custom operator whose type matches only when letter case is ignored, on its own mesh.
    host.RegisterOperatorCallbacks("vorlaneop", {nullptr, &PassThrough, &PassThrough, &PassThrough});
    const testrig::TwistRig rig = testrig::BuildTwistRig();
    XSI::CRef other;
    ASSERT_EQ(host.AddCustomOperator("vorlaneop", rig.primitive, XSI::CRefArray(), "other", 3, &other),
              XSI::CStatus::OK);
    host.Evaluate(rig.mesh, DBL_MAX);
    const int updates = host.UpdateCount(other);
    host.ClearLog();

    host.OpenScene();
    EXPECT_EQ(host.UpdateCount(other), updates);
    EXPECT_EQ(static_cast<LONG>(SubdLoopOf(rig.primitive).GetValue()), 0);
    EXPECT_TRUE(host.Log().empty());
}

TEST_F(SceneRefreshTest, FailingFindObjectsIsLoggedAndNothingIsWritten) {
    const AppliedRig a = ApplyOn("A");
    const int updates = host.UpdateCount(a.op);
    host.FailCommand("FindObjects", XSI::CStatus::Fail);
    host.ClearLog();

    host.OpenScene();
    // The empty list left behind counts as valid here, so only the command's failure shows.
    ASSERT_EQ(host.Log().size(), 1u);
    EXPECT_EQ(host.Log()[0].text, "There was a problem calling FindObjects");
    EXPECT_EQ(host.Log()[0].severity, XSI::siErrorMsg);
    EXPECT_EQ(host.UpdateCount(a.op), updates);
}

TEST_F(SceneRefreshTest, EveryEventNameAnswersOneOnEveryPath) {
    const char* names[] = {"VorlaneOp_OnEndSceneOpen_OnEvent", "VorlaneOp_OnEndFileImport_OnEvent",
                           "VorlaneOp_OnEndRefModelModLoad_OnEvent"};
    const struct {
        const char* what;
        std::function<void(SceneRefreshTest&)> arrange;
    } paths[] = {
        {"empty scene", [](SceneRefreshTest&) {}},
        {"a VorlaneOp to refresh", [](SceneRefreshTest& t) { t.ApplyOn("A"); }},
        {"FindObjects failing", [](SceneRefreshTest& t) { t.host.FailCommand("FindObjects", XSI::CStatus::Fail); }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.what);
        host.NewScene();
        path.arrange(*this);
        for (const char* name : names) EXPECT_EQ(CallEvent(name).GetCode(), XSI::CStatus::False) << name;  // status 1
    }
}

}  // namespace
