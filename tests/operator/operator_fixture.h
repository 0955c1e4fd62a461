// A fresh scene with the twist rig and the VorlaneOp callbacks registered with the host.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operator/callbacks.h"
#include "operator/dual_quaternion_operator.h"
#include "common/plugin_under_test.h"
#include "common/twist_rig.h"
#include "simhost/host.h"

// The operator callbacks under test: this program's own, or those of the library that
// VORLANE_TEST_PLUGIN names, loaded once for the whole run.
inline const simhost::OperatorCallbacks& VorlaneOpCallbacks() {
    static const simhost::OperatorCallbacks callbacks = [] {
        const char* library = testplugin::OtherLibrary();
        if (!library) return simhost::OperatorCallbacks{&VorlaneOp_Define, &VorlaneOp_Init, &VorlaneOp_Update, &VorlaneOp_Term};
        const auto find = [&](const char* name) {
            return reinterpret_cast<simhost::Callback>(testplugin::ExportOf(library, name));
        };
        return simhost::OperatorCallbacks{find("VorlaneOp_Define"), find("VorlaneOp_Init"), find("VorlaneOp_Update"),
                                          find("VorlaneOp_Term")};
    }();
    return callbacks;
}

class OperatorTest : public ::testing::Test {
public:
    void SetUp() override {
        host.NewScene();
        host.RegisterOperatorCallbacks("VorlaneOp", VorlaneOpCallbacks());
        rig = testrig::BuildTwistRig();
    }
    // Ends every operator, so each record is released before the next test.
    void TearDown() override { host.NewScene(); }

    // A VorlaneOp on the tube with the given inputs, at the top of the Animation region.
    XSI::CRef AddVorlaneOp(const XSI::CRefArray& inputs) {
        XSI::CRef op;
        EXPECT_EQ(host.AddCustomOperator("VorlaneOp", rig.primitive, inputs, "VorlaneOp", 3, &op), XSI::CStatus::OK);
        return op;
    }
    // What the Apply command does: the envelope muted, a VorlaneOp with all of its inputs.
    XSI::CRef ReplaceEnvelope() {
        XSI::Operator(rig.envelope).PutMute(true);
        return AddVorlaneOp(testrig::InputTargets(rig.envelope));
    }
    // The envelope's first `count` inputs: an operator of count + 1 ports.
    XSI::CRefArray FirstInputs(int count) const {
        const XSI::CRefArray all = testrig::InputTargets(rig.envelope);
        XSI::CRefArray some;
        for (int i = 0; i < count && i < all.GetCount(); ++i) some.Add(all[i]);
        return some;
    }

    XSI::CRef ContextOf(const XSI::CRef& op) { return host.MakeOperatorContext(op, host.CurrentFrame()); }
    vorlane::rkDualQuaternionOperator* RecordOf(const XSI::CRef& op) {
        return static_cast<vorlane::rkDualQuaternionOperator*>(
            static_cast<void*>(XSI::Context(ContextOf(op)).GetUserData()));
    }

    // Evaluates the tube and answers the status of the operator's update.
    XSI::CStatus UpdateAt(const XSI::CRef& op, double frame) {
        host.Evaluate(rig.mesh, frame);
        return host.LastUpdateStatus(op);
    }
    std::vector<XSI::MATH::CVector3> Positions() const { return host.Positions(rig.mesh); }

    std::vector<simhost::LogEntry> Errors() const {
        std::vector<simhost::LogEntry> errors;
        for (const auto& entry : host.Log())
            if (entry.severity == XSI::siErrorMsg) errors.push_back(entry);
        return errors;
    }
    int CountLogged(const std::string& text) const {
        int n = 0;
        for (const auto& entry : host.Log()) n += entry.text == text ? 1 : 0;
        return n;
    }

    simhost::Host& host = simhost::Host::Get();
    testrig::TwistRig rig;
};

// Positions equal component by component within `tolerance`.
inline void ExpectNear(const XSI::MATH::CVector3& expected, const XSI::MATH::CVector3& actual, double tolerance = 1e-9) {
    EXPECT_NEAR(expected.GetX(), actual.GetX(), tolerance);
    EXPECT_NEAR(expected.GetY(), actual.GetY(), tolerance);
    EXPECT_NEAR(expected.GetZ(), actual.GetZ(), tolerance);
}

inline bool SamePositions(const std::vector<XSI::MATH::CVector3>& a, const std::vector<XSI::MATH::CVector3>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].GetX() != b[i].GetX() || a[i].GetY() != b[i].GetY() || a[i].GetZ() != b[i].GetZ()) return false;
    return true;
}
