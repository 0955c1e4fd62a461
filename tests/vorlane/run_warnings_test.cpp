// The texts of the run's warnings: the jumping point found in its own mesh, the first steps
// named and the rest counted, and the scaled deformers' exact sentence.
#include <gtest/gtest.h>
#include <limits>
#include "cli/run_warnings.h"

TEST(RunWarnings, JumpsNameTheirFramesAndEachWorstPointInItsOwnMesh) {
    std::vector<vorlane::FrameJump> jumps;
    for (int f = 0; f < 7; ++f) jumps.push_back({10 * f, 10 * f + 1, 3, 5, 0.25, 12.4});
    jumps[1].worstPoint = 3;
    jumps[1].worstRatio = std::numeric_limits<double>::infinity();
    // Meshes of 4 and 10 points: point 5 of all is point 1 of 'b'; point 3 is point 3 of 'a'.
    const std::string text = vorlane::JumpWarning(jumps, {"a", "b"}, {4, 10}, "the cause");
    EXPECT_EQ(text,
              "points jump by far more than their usual motion per frame between frames "
              "0 and 1 (3 points; point 1 of mesh 'b' moves 0.25, 12 times its usual motion), "
              "10 and 11 (3 points; point 3 of mesh 'a' moves 0.25, from rest), "
              "20 and 21 (3 points; point 1 of mesh 'b' moves 0.25, 12 times its usual motion), "
              "30 and 31 (3 points; point 1 of mesh 'b' moves 0.25, 12 times its usual motion), "
              "40 and 41 (3 points; point 1 of mesh 'b' moves 0.25, 12 times its usual motion) "
              "and at 2 more steps: the cause");
    EXPECT_EQ(vorlane::JumpWarning({}, {"a"}, {4}, "the cause"), "");
}

TEST(RunWarnings, ScaledDeformersInTheGivenWords) {
    vorlane::SkinBinding binding;
    binding.deformers = {{"Hips", 0, {}}, {"Spine", 1, {}}, {"Head", 2, {}}};
    EXPECT_EQ(vorlane::ScaledDeformersWarning(binding, {2, 1}),
              "the dual quaternion (VorlaneOp) blend uses each deformer's rotation and translation only: "
              "2 scaled deformers, e.g. Head");
    EXPECT_EQ(vorlane::ScaledDeformersWarning(binding, {1}),
              "the dual quaternion (VorlaneOp) blend uses each deformer's rotation and translation only: "
              "1 scaled deformer, e.g. Spine");
    EXPECT_EQ(vorlane::ScaledDeformersWarning(binding, {}), "");
}

TEST(RunWarnings, HeaviestBoneIsTheLargestWeightOfThePointsRow) {
    vorlane::SkinBinding binding;
    binding.deformers = {{"Hips", 0, {}}, {"Spine", 1, {}}, {"Head", 2, {}}};
    vorlane::EnvelopeSpec env;
    env.deformers = {2, 0};  // the mesh's bone order: Head, then Hips
    env.weights = {100, 0, 30, 70, 50, 50};
    EXPECT_EQ(vorlane::HeaviestBone(binding, env, 0), "Head");
    EXPECT_EQ(vorlane::HeaviestBone(binding, env, 1), "Hips");
    EXPECT_EQ(vorlane::HeaviestBone(binding, env, 2), "Head");  // a tie: the first in the mesh's order
    EXPECT_EQ(vorlane::HeaviestBone(binding, env, 3), "");      // no such point
    const std::string text = vorlane::JumpWarning({{0, 1, 2, 1, 0.25, 12.0}}, {"a"}, {4}, "the cause", "welded point",
                                                  [](std::size_t, std::size_t p) { return p == 1 ? "Spine" : ""; });
    EXPECT_EQ(text, "points jump by far more than their usual motion per frame between frames 0 and 1 (2 points; welded "
                    "point 1 of mesh 'a' moves 0.25, 12 times its usual motion; bone 'Spine' weighs most on it): the cause");
}
