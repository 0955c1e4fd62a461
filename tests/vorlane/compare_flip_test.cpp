// Both methods through the plug-in on a joint twisted past 180°: the dual quaternion blend
// takes the shorter way round, so the half-weighted points flip to the other side in one
// frame; the linear envelope moves on smoothly. The comparison flags that frame for VorlaneOp.
#include <gtest/gtest.h>
#include <cmath>
#include "compare/both_methods_run.h"
#include "compare/method_comparison.h"
#include "rig/demo_scene.h"
#include "session_helpers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerFrame = 11.0;
constexpr int kLastFrame = 24;  // 264°

}  // namespace

TEST(CompareFlip, TwistPast180DegreesIsAJumpOfVorlaneOpOnly) {
    vorlane::DemoScene demo = vorlane::MakeDemoScene();
    vorlane::Model& model = demo.model;
    model.meshes.resize(1);  // one cylinder: the comparison runs it with both methods itself
    vorlane::Animation twist;
    twist.name = "twist past 180";
    twist.ticksPerSecond = 1.0;
    twist.durationTicks = kLastFrame;
    vorlane::Channel middle;
    middle.node = 2;
    for (int f = 0; f <= kLastFrame; ++f)
        middle.rotations.push_back({double(f), vorlane::AxisAngle(0, 1, 0, kDegreesPerFrame * f * kPi / 180.0)});
    twist.channels.push_back(middle);

    vorlane_test::QuietRelay log;
    const vorlane::SkinBinding binding = vorlane::BindSkins(model);
    vorlane::BothMethodsRun run = vorlane::PrepareBothMethods(model, binding, kLastFrame + 1);
    vorlane::EvaluateBothMethods(run, model, binding, vorlane::AnimationPoses(model, binding, twist, 1.0, 0, kLastFrame),
                                 VORLANE_PLUGIN_PATH, log.relay, {});
    ASSERT_EQ(run.frames.size(), size_t(kLastFrame + 1)) << log.text.str();
    const vorlane::Mesh& mesh = model.meshes[0];
    const std::vector<vorlane::ComparedMesh> meshes = {{mesh.name, &run.bindPoints[0], &mesh.faceCounts, &mesh.faceIndices}};
    vorlane::MethodComparison c = vorlane::CompareMethods(meshes, run.frames, run.lbs, run.dqs);
    vorlane::AddMethodJumps(c, run.lbs, run.dqs);

    // 16 × 11° = 176°, 17 × 11° = 187°: frame 17 is the first past the half turn.
    const int first = static_cast<int>(std::ceil(180.0 / kDegreesPerFrame));
    ASSERT_EQ(c.jumpFrames.size(), 1u) << log.text.str();
    EXPECT_EQ(c.frames[c.jumpFrames[0]], first);
    EXPECT_TRUE(c.rows[c.jumpFrames[0]][0].dqsJump);
    for (const auto& row : c.rows) EXPECT_FALSE(row[0].lbsJump);
}
