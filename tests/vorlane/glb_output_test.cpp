// `vorlane deform --format glb` on real models: one glTF binary that assimp reads back with
// every mesh, its texture coordinates, one morph target per frame equal to the OBJ frame, and
// the STEP animation of the weights; and that the Khronos validator finds no error in.
#include <gtest/gtest.h>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <cstdio>
#include <map>
#include "obj_reader.h"
#include "output_files.h"
#include "test_paths.h"
#include "tool_run.h"

using vorlane_test::Quote;
using vorlane_test::RunTool;

namespace {

const std::string kBcn = vorlane_test::TestModel("X/BCN_Epileptic.X");

vorlane::Vec3 ToVec3(const aiVector3D& v) { return {v.x, v.y, v.z}; }

std::string FrameName(int f) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%04d.obj", f);
    return name;
}

}  // namespace

TEST(GlbOutput, ReadsBackWithEveryFrameEqualToTheObjFrame) {
    struct Case {
        std::string model, options;
        int frames;
    };
    const Case cases[] = {{kBcn, "--frames 0:9", 10},
                          {vorlane_test::TestModel("FBX/animation_with_skeleton.fbx"), "", 21},
                          {vorlane_test::TestModel("glTF2/simple_skin/simple_skin.gltf"), "--frames 30:34 --space local", 5}};
    for (const Case& c : cases) {
        const std::string scratch = vorlane_test::ScratchDir(std::to_string(&c - cases));
        const auto glb = RunTool("deform " + Quote(c.model) + " --out " + Quote(scratch + "/glb") + " --format glb " + c.options, scratch);
        const auto obj = RunTool("deform " + Quote(c.model) + " --out " + Quote(scratch + "/obj") + " " + c.options, scratch);
        ASSERT_EQ(glb.status, 0) << glb.err;
        ASSERT_EQ(obj.status, 0) << obj.err;
        const std::vector<std::string> files = vorlane_test::Listing(scratch + "/glb");
        ASSERT_EQ(files.size(), 1u) << c.model;
        ASSERT_EQ(files[0].substr(files[0].size() - 4), ".glb");

        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(scratch + "/glb/" + files[0], 0);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        const int first = c.options.find("--frames 30") != std::string::npos ? 30 : 0;
        std::map<std::string, std::vector<std::vector<vorlane::Vec3>>> objFrames;  // mesh -> frame -> points
        for (int f = 0; f < c.frames; ++f)
            for (const auto& o : vorlane_test::ReadObj(scratch + "/obj" + FrameName(first + f))) objFrames[o.name].push_back(o.points);
        ASSERT_EQ(scene->mNumMeshes, objFrames.size()) << c.model;

        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            const aiMesh& mesh = *scene->mMeshes[m];
            const std::string where = c.model + " mesh " + mesh.mName.C_Str();
            ASSERT_TRUE(objFrames.count(mesh.mName.C_Str())) << where;
            const auto& frames = objFrames[mesh.mName.C_Str()];
            ASSERT_EQ(mesh.mNumAnimMeshes, static_cast<unsigned>(c.frames)) << where;
            // glTF keeps a vertex per texture coordinate and normal; the OBJ's points come first.
            ASSERT_GE(mesh.mNumVertices, frames[0].size()) << where;
            EXPECT_TRUE(mesh.HasNormals()) << where;
            double size = 0.0;
            for (const auto& p : frames[0]) size = std::max(size, vorlane::Length(p));
            // The base shape, for readers that play no morph targets, is the first frame.
            double baseWorst = 0.0;
            for (size_t p = 0; p < frames[0].size(); ++p)
                baseWorst = std::max(baseWorst, vorlane::Length(ToVec3(mesh.mVertices[p]) - frames[0][p]));
            EXPECT_LE(baseWorst, 2e-7 * size) << where;
            for (int f = 0; f < c.frames; ++f) {
                const aiAnimMesh& target = *mesh.mAnimMeshes[f];
                double worst = 0.0;
                for (size_t p = 0; p < frames[f].size(); ++p)
                    worst = std::max(worst, vorlane::Length(ToVec3(target.mVertices[p]) - frames[f][p]));
                // 32-bit floats: the base plus the frame's offset, each rounded once.
                EXPECT_LE(worst, 4e-7 * size) << where << " frame " << f;
            }
        }
        ASSERT_EQ(scene->mNumAnimations, 1u);
        const aiAnimation& anim = *scene->mAnimations[0];
        ASSERT_EQ(anim.mNumMorphMeshChannels, scene->mNumMeshes);
        const aiMeshMorphAnim& channel = *anim.mMorphMeshChannels[0];
        // Frame k of the run is on from k / 24 s to (k + 1) / 24 s (assimp counts glTF time in
        // milliseconds): one more key, at N / 24 s, holds the last frame.
        ASSERT_EQ(channel.mNumKeys, static_cast<unsigned>(c.frames + 1));
        for (unsigned k = 0; k < channel.mNumKeys; ++k) {
            EXPECT_NEAR(channel.mKeys[k].mTime, 1000.0 * k / 24.0, 1e-3);
            const unsigned on = std::min(k, static_cast<unsigned>(c.frames - 1));
            for (unsigned v = 0; v < channel.mKeys[k].mNumValuesAndWeights; ++v)
                EXPECT_EQ(channel.mKeys[k].mWeights[v], channel.mKeys[k].mValues[v] == on ? 1.0 : 0.0);
        }
    }
}

TEST(GlbOutput, WholeCharacterWithUvsAndNoValidatorError) {
    const std::string scratch = vorlane_test::ScratchDir();
    const auto r = RunTool("deform " + Quote(kBcn) + " --out " + Quote(scratch + "/out") + " --format glb", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = scratch + "/out/BCN_Epileptic.glb";
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    std::map<std::string, const aiMesh*> byName;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) byName[scene->mMeshes[m]->mName.C_Str()] = scene->mMeshes[m];
    ASSERT_TRUE(byName.count("Head") && byName.count("Torso") && byName.count("Legs"));
    for (const auto& [name, mesh] : byName) {
        EXPECT_TRUE(mesh->HasTextureCoords(0)) << name;
        EXPECT_EQ(mesh->mNumAnimMeshes, 80u) << name;
    }
    // Standing along y at frame 0, with and without the morph targets: the head's lowest point
    // above the torso's middle and the two close (the head used to lie apart in the base shape).
    for (bool base : {true, false}) {
        auto range = [&](const char* name) {
            const aiMesh& m = *byName[name];
            const aiVector3D* v = base ? m.mVertices : m.mAnimMeshes[0]->mVertices;
            float lo = 1e30f, hi = -1e30f;
            for (unsigned i = 0; i < m.mNumVertices; ++i) lo = std::min(lo, v[i].y), hi = std::max(hi, v[i].y);
            return std::make_pair(lo, hi);
        };
        const float torsoHeight = range("Torso").second - range("Torso").first;
        EXPECT_GT(range("Head").first, 0.5f * (range("Torso").first + range("Torso").second)) << base;
        EXPECT_LT(range("Head").first - range("Torso").second, 0.25f * torsoHeight) << base;
    }

    const std::string validator = std::string(VORLANE_FIXTURES) + "/../gltf_validator";
    if (!std::filesystem::exists(validator + "/node_modules/gltf-validator") || std::system("command -v node >/dev/null") != 0)
        GTEST_SKIP() << "the glTF validator is not installed (scripts/setup.sh installs it with npm ci)";
    const std::string report = scratch + "/report.txt";
    const int status = std::system(("node " + Quote(validator + "/validate.js") + " " + Quote(file) + " >" + Quote(report)).c_str());
    EXPECT_EQ(status, 0) << vorlane_test::ReadFile(report);
    EXPECT_NE(vorlane_test::ReadFile(report).find("0 errors"), std::string::npos) << vorlane_test::ReadFile(report);
}

TEST(GlbOutput, MoreFramesThanOneFileTakesAreRefusedBeforeAnyWork) {
    const std::string scratch = vorlane_test::ScratchDir();
    const auto r = RunTool("deform " + Quote(vorlane_test::Fixture("two_joints.gltf")) + " --out " + Quote(scratch + "/out") +
                               " --format glb --frames 0:65535", scratch);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("a glb file holds at most 65535 frames (one morph target each); this run has 65536"), std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(scratch + "/out"));
}
