// A run's poses by frame, deformer and skinned mesh: frame f of a range that starts later is
// the animation's at f / fps, and a skinned mesh's world is its own node's even when an
// unskinned mesh comes first in the model (so envelope 0 is mesh 1).
#include <gtest/gtest.h>
#include <string>
#include "rig/run_poses.h"
#include "rig/skin_binding.h"

namespace {

vorlane::Channel Slide(int node, vorlane::Vec3 perSecond) {
    vorlane::Channel ch;
    ch.node = node;
    ch.positions = {{0.0, {}}, {24.0, 24.0 * perSecond}};
    return ch;
}

// Bone and mesh node both under a root at z = 10, sliding along x and y by 1 a second (one
// tick a frame at 24 fps), and an unskinned mesh on a node of its own at y = 3.
vorlane::Model TwoSlides() {
    vorlane::Model m;
    m.path = "by hand";
    m.nodes = {{"root", -1, vorlane::Translation(0, 0, 10)},
               {"bone", 0, vorlane::Mat4{}},
               {"still", -1, vorlane::Translation(0, 3, 0)},
               {"carried", 0, vorlane::Mat4{}}};
    vorlane::Mesh still;
    still.name = "still";
    still.node = 2;
    still.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    still.faceCounts = {3};
    still.faceIndices = {0, 1, 2};
    vorlane::Mesh skinned = still;
    skinned.name = "skinned";
    skinned.node = 3;
    skinned.bones.push_back({"bone", 1, vorlane::Mat4{}});
    skinned.influences = {{0, 0, 1.0}, {1, 0, 1.0}, {2, 0, 1.0}};
    m.meshes = {still, skinned};
    vorlane::Animation slide;
    slide.name = "slide";
    slide.ticksPerSecond = 24.0;
    slide.durationTicks = 24.0;
    slide.channels = {Slide(1, {1.0 / 24.0, 0, 0}), Slide(3, {0, 1.0 / 24.0, 0})};
    m.animations.push_back(slide);
    return m;
}

void ExpectTranslation(const vorlane::Mat4& m, double x, double y, double z, const std::string& what) {
    EXPECT_NEAR(m.m[3][0], x, 1e-12) << what;
    EXPECT_NEAR(m.m[3][1], y, 1e-12) << what;
    EXPECT_NEAR(m.m[3][2], z, 1e-12) << what;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.m[i][j], i == j ? 1.0 : 0.0, 1e-12) << what;
}

}  // namespace

TEST(RunPoses, EachFrameHoldsItsDeformersAndItsSkinnedMeshesWorlds) {
    const vorlane::Model m = TwoSlides();
    const vorlane::SkinBinding b = vorlane::BindSkins(m);
    ASSERT_EQ(b.envelopes.size(), 1u);
    size_t bone = b.deformers.size();
    for (size_t d = 0; d < b.deformers.size(); ++d)
        if (b.deformers[d].name == "bone") bone = d;
    ASSERT_LT(bone, b.deformers.size());

    const vorlane::RunPoses poses = vorlane::AnimationPoses(m, b, m.animations[0], 24.0, 5, 7);
    EXPECT_EQ(poses.First(), 5);
    EXPECT_EQ(poses.Last(), 7);
    ASSERT_EQ(poses.Count(), 3u);
    for (int f = 5; f <= 7; ++f) {
        const vorlane::BoundPose& pose = poses.At(f);
        ASSERT_EQ(pose.deformerWorlds.size(), b.deformers.size());
        ASSERT_EQ(pose.meshWorlds.size(), 1u);
        const std::string at = " at frame " + std::to_string(f);
        ExpectTranslation(pose.deformerWorlds[bone], f / 24.0, 0, 10, "bone" + at);
        ExpectTranslation(pose.meshWorlds[0], 0, f / 24.0, 10, "skinned mesh" + at);
    }
    EXPECT_THROW(poses.At(4), std::runtime_error);
    EXPECT_THROW(poses.At(8), std::runtime_error);
}
