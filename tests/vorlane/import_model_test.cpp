// Import of the hand-made two-joint glTF: vertex order kept, faces as given, weights, and the
// animation sampled at the expected angles.
#include <gtest/gtest.h>
#include <cmath>
#include "io/import_model.h"
#include "rig/pose.h"
#include "rig/skin_binding.h"
#include "test_paths.h"

using vorlane::Vec3;

namespace {

void ExpectPoint(Vec3 got, Vec3 want, double tol = 1e-6) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Gives the index of the first node with that name, or -1, so a caller has to check the result
// before indexing with it.
int NodeNamed(const vorlane::Model& m, const std::string& name) {
    for (size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(ImportModel, TwoJointsKeepsOrderWeightsAndAnimation) {
    const vorlane::Model m = vorlane::ImportModel(vorlane_test::Fixture("two_joints.gltf"));
    ASSERT_EQ(m.meshes.size(), 1u);
    const vorlane::Mesh& mesh = m.meshes[0];
    ASSERT_EQ(mesh.points.size(), 4u);
    const Vec3 want[4] = {{1, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0, 1}};
    // A tolerance of 0 accepts only exact equality, and the face indices below are meaningful only
    // in this point order.
    for (int i = 0; i < 4; ++i) ExpectPoint(mesh.points[i], want[i], 0.0);
    EXPECT_EQ(mesh.faceCounts, (std::vector<std::int32_t>{3, 3}));
    EXPECT_EQ(mesh.faceIndices, (std::vector<std::int32_t>{0, 1, 3, 0, 3, 2}));
    // Fatal on a mismatch, because the weight loop below assumes a stride of two bones per point.
    ASSERT_EQ(mesh.bones.size(), 2u);

    const vorlane::SkinBinding b = vorlane::BindSkins(m);
    ASSERT_EQ(b.envelopes.size(), 1u);
    // One row per point, columns "rest" then the other joint: point 2 is 0 and 100.
    const std::vector<double> percent = {50, 50, 100, 0, 0, 100, 50, 50};
    std::vector<double> byName(8);
    // Bone order is the importer's; compare per bone name so the test holds either way.
    for (size_t bone = 0; bone < 2; ++bone) {
        const size_t column = b.deformers[b.envelopes[0].deformers[bone]].name == "rest" ? 0 : 1;
        // Weights are stored point by point. If "turn" is bone 0, point 2's 100 moves from
        // weights[4] to byName[5].
        for (size_t p = 0; p < 4; ++p) byName[p * 2 + column] = b.envelopes[0].weights[p * 2 + bone];
    }
    EXPECT_EQ(byName, percent);

    ASSERT_EQ(m.animations.size(), 1u);
    EXPECT_NEAR(m.animations[0].DurationSeconds(), 1.0, 1e-9);
    const int turn = NodeNamed(m, "turn");
    ASSERT_GE(turn, 0);
    for (double seconds : {0.0, 0.5, 1.0, 2.0}) {
        const double angle = std::min(seconds, 1.0) * M_PI / 2;  // 90° over one second, then held
        const auto globals = vorlane::AnimatedGlobals(m, m.animations[0], seconds);
        // The point circles the origin at radius 2: (1.414, 1.414, 0) at 0.5 s, and (0, 2, 0) at
        // both 1 s and 2 s.
        ExpectPoint(vorlane::Apply({2, 0, 0}, globals[turn]), {2 * std::cos(angle), 2 * std::sin(angle), 0});
    }
}
