// A frame in which VorlaneOp keeps points at their input position is not a result: the session
// fails on the operator's warning instead of handing the frame on.
#include <gtest/gtest.h>
#include <limits>
#include "io/import_model.h"
#include "tool_error.h"
#include "session_helpers.h"
#include "test_paths.h"

namespace {

TEST(KeptPoints, OperatorWarningFailsTheFrameAndNamesIt) {
    // Past the import's validation, as a model built in code could be: the turning joint's
    // last rotation key is not finite, so every point's blend at frame 24 is not.
    vorlane::Model model = vorlane::ImportModel(vorlane_test::Fixture("two_joints.gltf"));
    ASSERT_EQ(model.animations.size(), 1u);
    ASSERT_EQ(model.animations[0].channels.size(), 1u);
    model.animations[0].channels[0].rotations.back().value.z = std::numeric_limits<double>::infinity();

    vorlane_test::QuietRelay log;
    vorlane::DeformSession session(model, vorlane_test::Methods(vorlane::Method::Dqs), VORLANE_PLUGIN_PATH, log.relay);
    session.Key(vorlane::AnimationPoses(model, session.Binding(), model.animations[0], 24.0, 0, 24));
    EXPECT_NO_THROW(session.Evaluate(0));  // before the last key: finite
    try {
        session.Evaluate(24);
        ADD_FAILURE() << "frame 24 was accepted";
    } catch (const vorlane::ToolError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("mesh 'two_joint_mesh' at frame 24"), std::string::npos) << text;
        EXPECT_NE(text.find("4 point(s) kept their input position"), std::string::npos) << text;
    }
    EXPECT_NE(log.text.str().find("host warning: rkDualQuaternionOperator: 4 point(s) kept"), std::string::npos)
        << log.text.str();
}

}  // namespace
