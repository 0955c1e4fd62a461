// WriteGlb on hand-made meshes: a quad over two frames (moved, then turned by a right angle),
// read back with assimp, and a mesh of one line only, which glTF can hold only as points.
#include <gtest/gtest.h>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>
#include "tool_error.h"
#include "io/glb_writer.h"
#include "test_paths.h"

using vorlane::Vec3;

namespace {

vorlane::WeldedMesh Quad() {
    vorlane::WeldedMesh quad;
    quad.name = "quad";
    quad.sourcePoint = {0, 1, 2, 3};
    quad.faceCounts = {4};
    quad.cornerPoint = {0, 1, 2, 3};
    quad.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad.cornerUv = {0, 1, 2, 3};
    quad.normalCount = 1;  // flat: one normal for the four corners
    quad.cornerNormal = {0, 0, 0, 0};
    return quad;
}

const std::vector<Vec3> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

}  // namespace

TEST(GlbWriter, QuadOverTwoFramesReadsBackAsTrianglesTargetsAndSteps) {
    const std::string path = vorlane_test::ScratchDir() + "/quad.glb";
    const vorlane::WeldedMesh quad = Quad();
    // Frame 10: moved by +1 in x; frame 12: turned by 90 degrees about z, (x, y) -> (-y, x).
    std::vector<Vec3> moved, turned;
    for (const Vec3& p : kSquare) moved.push_back({p.x + 1, p.y, p.z}), turned.push_back({-p.y, p.x, p.z});
    vorlane::WriteGlb(path, {{&quad}}, {{10, {moved}}, {12, {turned}}}, 24.0, "quad.glb");

    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, 1u);
    const aiMesh& mesh = *scene->mMeshes[0];
    EXPECT_EQ(std::string(mesh.mName.C_Str()), "quad");
    EXPECT_EQ(mesh.mNumVertices, 4u);
    EXPECT_EQ(mesh.mNumFaces, 2u);  // the quad as a fan of two triangles
    ASSERT_TRUE(mesh.HasTextureCoords(0));
    EXPECT_EQ(mesh.mTextureCoords[0][2].x, 1.0f);
    EXPECT_EQ(mesh.mTextureCoords[0][2].y, 1.0f);  // assimp turns glTF's v back up
    ASSERT_TRUE(mesh.HasNormals());
    EXPECT_EQ(mesh.mNormals[0].z, 1.0f);
    // A plain matte material, the same on both sides, instead of a viewer's default.
    ASSERT_LT(mesh.mMaterialIndex, scene->mNumMaterials);
    aiString material;
    scene->mMaterials[mesh.mMaterialIndex]->Get(AI_MATKEY_NAME, material);
    EXPECT_EQ(std::string(material.C_Str()), "skin");
    ASSERT_EQ(mesh.mNumAnimMeshes, 2u);
    for (unsigned v = 0; v < 4; ++v) {
        // The base shape is the first frame, for readers that play no morph targets.
        EXPECT_EQ(mesh.mVertices[v].x, float(moved[v].x)) << v;
        EXPECT_EQ(mesh.mVertices[v].y, float(moved[v].y)) << v;
        EXPECT_EQ(mesh.mAnimMeshes[0]->mVertices[v].x, float(moved[v].x)) << v;
        EXPECT_EQ(mesh.mAnimMeshes[0]->mVertices[v].y, float(moved[v].y)) << v;
        EXPECT_EQ(mesh.mAnimMeshes[1]->mVertices[v].x, float(turned[v].x)) << v;
        EXPECT_EQ(mesh.mAnimMeshes[1]->mVertices[v].y, float(turned[v].y)) << v;
    }
    ASSERT_EQ(scene->mNumAnimations, 1u);
    const aiMeshMorphAnim& steps = *scene->mAnimations[0]->mMorphMeshChannels[0];
    // Frame 12 is 2 frames after 10 and is held for one frame period, to 3 / 24 s.
    ASSERT_EQ(steps.mNumKeys, 3u);
    const double ms[] = {0.0, 1000.0 * 2 / 24, 1000.0 * 3 / 24};
    const unsigned on[] = {0, 1, 1};
    for (unsigned k = 0; k < 3; ++k) {
        EXPECT_NEAR(steps.mKeys[k].mTime, ms[k], 1e-3) << k;
        for (unsigned v = 0; v < steps.mKeys[k].mNumValuesAndWeights; ++v)
            EXPECT_EQ(steps.mKeys[k].mWeights[v], steps.mKeys[k].mValues[v] == on[k] ? 1.0 : 0.0) << k;
    }
}

TEST(GlbWriter, MeshWithoutTrianglesIsWrittenAsPointsAndNoFrameIsRefused) {
    const std::string dir = vorlane_test::ScratchDir();
    vorlane::WeldedMesh line;
    line.name = "line";
    line.sourcePoint = {0, 1};
    line.faceCounts = {2};
    line.cornerPoint = {0, 1};
    const std::vector<Vec3> ends = {{0, 0, 0}, {0, 0, 2}};
    vorlane::WriteGlb(dir + "/line.glb", {{&line}}, {{0, {ends}}}, 24.0, "line.glb");
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(dir + "/line.glb", 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    EXPECT_EQ(scene->mMeshes[0]->mNumVertices, 2u);
    EXPECT_EQ(scene->mMeshes[0]->mPrimitiveTypes, unsigned(aiPrimitiveType_POINT));

    const vorlane::WeldedMesh quad = Quad();
    EXPECT_THROW(vorlane::WriteGlb(dir + "/none.glb", {{&quad}}, {}, 24.0, "none.glb"), vorlane::ToolError);
    EXPECT_FALSE(std::filesystem::exists(dir + "/none.glb"));
    // A coordinate past the largest float cannot be written.
    const std::vector<Vec3> far = {{1e39, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    EXPECT_THROW(vorlane::WriteGlb(dir + "/far.glb", {{&quad}}, {{0, {far}}}, 24.0, "far.glb"), vorlane::ToolError);
    EXPECT_FALSE(std::filesystem::exists(dir + "/far.glb"));
}
