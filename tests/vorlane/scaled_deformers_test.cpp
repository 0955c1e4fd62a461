// Which deformers an animation scales: a keyed scaling counts, a rigid motion does not, and
// neither does a scaling the bind pose already had.
#include <gtest/gtest.h>
#include "io/import_model.h"
#include "rig/scaled_deformers.h"
#include "test_paths.h"

namespace {

std::vector<std::string> ScaledNames(const vorlane::Model& m, int first, int last) {
    const vorlane::SkinBinding b = vorlane::BindSkins(m);
    std::vector<std::string> names;
    for (int d : vorlane::ScaledDeformers(b, vorlane::AnimationPoses(m, b, m.animations.at(0), 24.0, first, last)))
        names.push_back(b.deformers[d].name);
    return names;
}

}  // namespace

TEST(ScaledDeformers, AKeyedScalingCountsARigidMotionDoesNot) {
    using Names = std::vector<std::string>;
    // "grow" scales from 1 at frame 0 to 2 at frame 24 while it turns.
    const vorlane::Model scaled = vorlane::ImportModel(vorlane_test::Fixture("scaled_joint.gltf"));
    EXPECT_EQ(ScaledNames(scaled, 0, 24), Names{"grow"});
    EXPECT_EQ(ScaledNames(scaled, 0, 0), Names{});   // at its rest scale
    EXPECT_EQ(ScaledNames(scaled, 24, 30), Names{"grow"});  // past the end it holds scale 2
    // A full turn, with scale keys of 1 that the importer adds.
    EXPECT_EQ(ScaledNames(vorlane::ImportModel(vorlane_test::Fixture("full_turn.gltf")), 0, 48), Names{});
}

TEST(ScaledDeformers, AScalingTheBindPoseSharesIsNoMotion) {
    // One bone node scaled by 2 in its rest pose and bound there; the animation turns it and
    // keeps that scale, so its motion from the bind pose is a rotation.
    vorlane::Model m;
    m.path = "by hand";
    m.nodes.push_back({"bone", -1, vorlane::FromScaleRotationTranslation({2, 2, 2}, {}, {1, 0, 0})});
    vorlane::Mesh mesh;
    mesh.name = "mesh";
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.faceCounts = {3};
    mesh.faceIndices = {0, 1, 2};
    mesh.bones.push_back({"bone", 0, vorlane::InverseAffine(m.nodes[0].local)});
    mesh.influences = {{0, 0, 1.0}, {1, 0, 1.0}, {2, 0, 1.0}};
    m.meshes.push_back(mesh);
    vorlane::Animation turn;
    turn.name = "turn";
    turn.ticksPerSecond = 24.0;
    turn.durationTicks = 24.0;
    vorlane::Channel ch;
    ch.node = 0;
    ch.rotations = {{0.0, {}}, {24.0, vorlane::AxisAngle(0, 0, 1, 1.0)}};
    ch.scalings = {{0.0, {2, 2, 2}}};
    turn.channels.push_back(ch);
    m.animations.push_back(turn);
    EXPECT_TRUE(ScaledNames(m, 0, 24).empty());

    m.animations[0].channels[0].scalings = {{0.0, {2, 2, 2}}, {24.0, {2, 2, 2.1}}};
    EXPECT_EQ(ScaledNames(m, 0, 24), std::vector<std::string>{"bone"});
}

TEST(ScaledDeformers, RigidMeansOrthonormalRowsWithinTheTolerance) {
    struct Case {
        const char* what;
        vorlane::Mat4 m;
        bool rigid;
    };
    vorlane::Mat4 shear;
    shear.m[1][0] = 0.01;
    vorlane::Mat4 mirror;
    mirror.m[0][0] = -1;
    const Case cases[] = {
        {"identity moved", vorlane::Translation(5, -3, 2), true},
        {"rotation", vorlane::FromScaleRotationTranslation({1, 1, 1}, vorlane::AxisAngle(1, 2, 3, 2.0), {1, 2, 3}), true},
        {"scale 1.0004 (float noise)", vorlane::FromScaleRotationTranslation({1.0004, 1, 1}, {}, {}), true},
        {"scale 1.01", vorlane::FromScaleRotationTranslation({1.01, 1, 1}, {}, {}), false},
        {"uniform scale 0.5", vorlane::FromScaleRotationTranslation({0.5, 0.5, 0.5}, {}, {}), false},
        {"shear", shear, false},
        {"mirror", mirror, true},
    };
    for (const Case& c : cases) EXPECT_EQ(vorlane::IsRigid(c.m), c.rigid) << c.what;
}
