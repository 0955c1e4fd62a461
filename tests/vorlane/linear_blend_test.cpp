// The tool's own linear blend, which tells the animation's jumps from the blend's flips: the
// two-joint mesh at 90°, worked out by hand.
#include <gtest/gtest.h>
#include <cmath>
#include "io/import_model.h"
#include "rig/bound_pose.h"
#include "rig/linear_blend.h"
#include "rig/pose.h"
#include "test_paths.h"

TEST(LinearBlend, TwoJointsAtNinetyDegreesCutTheCorner) {
    const vorlane::Model m = vorlane::ImportModel(vorlane_test::Fixture("two_joints.gltf"));
    const vorlane::SkinBinding b = vorlane::BindSkins(m);
    // Point 0 (1,0,0) 50/50, point 1 (0,2,0) on the resting joint, point 2 (2,0,0) on the turning
    // one, point 3 (0,0,1) 50/50 on the axis; "turn" reaches 90° about z at 1 s.
    const vorlane::Vec3 want[4] = {{0.5, 0.5, 0}, {0, 2, 0}, {0, 2, 0}, {0, 0, 1}};
    const vorlane::LinearBlend blend(m, b);
    const auto points = blend.Points(vorlane::PoseOf(m, b, vorlane::AnimatedGlobals(m, m.animations.at(0), 1.0)));
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(points[0].size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[0][i].x, want[i].x, 1e-6) << i;
        EXPECT_NEAR(points[0][i].y, want[i].y, 1e-6) << i;
        EXPECT_NEAR(points[0][i].z, want[i].z, 1e-6) << i;
    }
    const auto rest = blend.Points(vorlane::PoseOf(m, b, vorlane::RestGlobals(m)));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(vorlane::Length(rest[0][i] - m.meshes[0].points[i]), 0.0, 1e-12) << i;
}
