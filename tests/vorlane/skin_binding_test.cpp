// From a model's skins to what the host gets: reference poses worked out by hand, weights
// in percent, deformers shared between meshes, and every broken skin refused by name.
#include <gtest/gtest.h>
#include <cmath>
#include "rig/skin_binding.h"
#include "tool_error.h"

using vorlane::Mat4;
using vorlane::Model;
using vorlane::Translation;

namespace {

// Nodes: 0 root, 1 "mesh" placed at z = 5, 2 "bone". One mesh of three points on that bone,
// whose offset puts the bone at x = 1 of the mesh's space.
Model OneBoneModel() {
    Model m;
    m.path = "test";
    m.nodes = {{"root", -1, Mat4{}}, {"mesh", 0, Translation(0, 0, 5)}, {"bone", 0, Mat4{}}};
    vorlane::Mesh mesh;
    mesh.name = "body";
    mesh.node = 1;
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    mesh.faceCounts = {3};
    mesh.faceIndices = {0, 1, 2};
    mesh.bones = {{"bone", 2, Translation(-1, 0, 0)}};
    mesh.influences = {{0, 0, 1.0}, {1, 0, 1.0}, {2, 0, 1.0}};
    m.meshes.push_back(mesh);
    return m;
}

}  // namespace

TEST(SkinBinding, ReferencePoseIsTheBonesWorldTransformAtBindTime) {
    const vorlane::SkinBinding b = vorlane::BindSkins(OneBoneModel());
    ASSERT_EQ(b.deformers.size(), 1u);
    // The bone sits at x = 1 in the mesh's space, and the mesh at z = 5 in the world.
    EXPECT_EQ(vorlane::MaxAbsDifference(b.deformers[0].bindWorld, Translation(1, 0, 5)), 0.0);
    EXPECT_EQ(vorlane::MaxAbsDifference(b.envelopes[0].meshStatic, Translation(0, 0, 5)), 0.0);
    EXPECT_EQ(b.envelopes[0].weights, (std::vector<double>{100, 100, 100}));
}

TEST(SkinBinding, WeightsBecomePercentagesAndUnweightedPointsFollowTheMesh) {
    Model m = OneBoneModel();
    m.meshes[0].bones.push_back({"bone", 2, Translation(-2, 0, 0)});  // same node, other bind pose
    m.meshes[0].influences = {{0, 0, 0.1}, {0, 1, 0.3}, {2, 1, 0.25}};  // point 1 has no weight
    const vorlane::SkinBinding b = vorlane::BindSkins(m);
    const vorlane::EnvelopeSpec& env = b.envelopes[0];
    ASSERT_EQ(env.deformers.size(), 3u);  // two bones and the mesh itself
    EXPECT_EQ(b.deformers[static_cast<size_t>(env.deformers[2])].node, 1);
    EXPECT_EQ(env.unweightedPoints, 1);
    EXPECT_EQ(env.maxInfluences, 2);
    const std::vector<double> want = {25, 75, 0, 0, 0, 100, 0, 100, 0};
    ASSERT_EQ(env.weights.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(env.weights[i], want[i], 1e-12) << i;
}

TEST(SkinBinding, MeshesShareADeformerOnlyWhenItsBindPoseIsTheSame) {
    Model m = OneBoneModel();
    m.meshes.push_back(m.meshes[0]);  // same bone, same bind pose
    m.meshes.push_back(m.meshes[0]);
    m.meshes[2].bones[0].offset = Translation(-3, 0, 0);  // same bone, bound elsewhere
    const vorlane::SkinBinding b = vorlane::BindSkins(m);
    ASSERT_EQ(b.envelopes.size(), 3u);
    EXPECT_EQ(b.envelopes[0].deformers, b.envelopes[1].deformers);
    EXPECT_NE(b.envelopes[0].deformers, b.envelopes[2].deformers);
    EXPECT_EQ(b.deformers.size(), 2u);
}

TEST(SkinBinding, BrokenSkinsAreRefusedWithWhatIsWrong) {
    struct Case {
        const char* what;
        void (*breakIt)(Model&);
        const char* message;
    };
    const Case cases[] = {
        {"point not finite", [](Model& m) { m.meshes[0].points[1].y = NAN; }, "point 1 is not finite"},
        {"negative weight", [](Model& m) { m.meshes[0].influences[2].weight = -0.5; }, "weight -0.5"},
        {"weight not a number", [](Model& m) { m.meshes[0].influences[1].weight = std::nan(""); }, "not negative"},
        {"infinite weight", [](Model& m) { m.meshes[0].influences[1].weight = INFINITY; }, "must be finite"},
        {"point out of range", [](Model& m) { m.meshes[0].influences[1].point = 3; }, "weighs point 3, but the mesh has 3"},
        {"bone out of range", [](Model& m) { m.meshes[0].influences[1].bone = 1; }, "refers to bone 1"},
        {"bone names no node", [](Model& m) { m.meshes[0].bones[0].node = -1; }, "bone 'bone' names no node"},
        {"singular bind matrix", [](Model& m) { m.meshes[0].bones[0].offset.m[1][1] = 0.0; }, "cannot be inverted"},
        {"no bones", [](Model& m) { m.meshes[0].bones.clear(); }, "no skinned mesh"},
    };
    for (const Case& c : cases) {
        Model m = OneBoneModel();
        c.breakIt(m);
        try {
            vorlane::BindSkins(m);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const vorlane::ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            if (std::string(c.what) != "no bones") {
                EXPECT_NE(std::string(e.what()).find("mesh 'body'"), std::string::npos) << c.what << ": " << e.what();
            }
        }
    }
}
