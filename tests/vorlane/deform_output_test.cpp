// What `vorlane deform` writes for real models from assimp-testmodels: world space by default
// (a character of several meshes stays whole), the plug-in's mesh-local output unchanged under
// --space local, welded points with the source's faces and UVs, one point order for all frames.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <charconv>
#include "io/import_model.h"
#include "session_helpers.h"
#include "obj_reader.h"
#include "rig/pose.h"
#include "output_files.h"
#include "test_paths.h"
#include "tool_run.h"

using vorlane::Vec3;
using vorlane_test::ObjObject;
using vorlane_test::Quote;
using vorlane_test::ReadObj;
using vorlane_test::RunTool;

namespace {

const std::string kBcn = vorlane_test::TestModel("X/BCN_Epileptic.X");
const std::string kFbx = vorlane_test::TestModel("FBX/animation_with_skeleton.fbx");

std::string Sha256(const std::string& path) {
    std::FILE* p = popen(("sha256sum " + Quote(path)).c_str(), "r");
    char hex[65] = {};
    const bool ok = p != nullptr && std::fread(hex, 1, 64, p) == 64;
    if (p) pclose(p);
    return ok ? hex : "";
}

// Runs deform into DIR (under the test's scratch folder) and returns DIR.
std::string Deform(const std::string& model, const std::string& options, const std::string& name) {
    static int runs = 0;
    const std::string scratch = vorlane_test::ScratchDir(name + std::to_string(++runs));
    const std::string dir = scratch + "/out";
    const vorlane_test::ToolRun r = RunTool("deform " + Quote(model) + " --out " + Quote(dir) + " " + options, scratch);
    EXPECT_EQ(r.status, 0) << r.err;
    return dir;
}

double Center(const ObjObject& o, int axis) {
    double lo = 1e300, hi = -1e300;
    for (const Vec3& p : o.points) {
        const double v = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return 0.5 * (lo + hi);
}

double Lowest(const ObjObject& o, int axis) {
    double lo = 1e300;
    for (const Vec3& p : o.points) lo = std::min(lo, axis == 0 ? p.x : axis == 1 ? p.y : p.z);
    return lo;
}

std::map<std::string, const ObjObject*> ByName(const std::vector<ObjObject>& objects) {
    std::map<std::string, const ObjObject*> byName;
    for (const ObjObject& o : objects) byName[o.name] = &o;
    return byName;
}

// The source's distinct skinned points: equal position and equal influences (bone, weight).
size_t DistinctSkinnedPoints(const vorlane::Mesh& mesh) {
    std::vector<std::vector<std::pair<int, double>>> influences(mesh.points.size());
    for (const vorlane::Influence& i : mesh.influences) influences[static_cast<size_t>(i.point)].push_back({i.bone, i.weight});
    std::set<std::tuple<double, double, double, std::vector<std::pair<int, double>>>> distinct;
    for (size_t p = 0; p < mesh.points.size(); ++p) {
        std::sort(influences[p].begin(), influences[p].end());
        distinct.insert({mesh.points[p].x, mesh.points[p].y, mesh.points[p].z, influences[p]});
    }
    return distinct.size();
}

bool Same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// The file the tool wrote before world space and welding: "# comment", per skinned mesh "o NAME",
// its points as the host gives them in the shortest text that reads back as the same double,
// then its faces, 1-based over the whole file.
std::string TodaysFile(const std::string& model, vorlane::Method method, int frame) {
    const vorlane::Model m = vorlane::ImportModel(model);
    vorlane_test::QuietRelay log;
    vorlane::DeformSession session(m, {method}, VORLANE_PLUGIN_PATH, log.relay);
    session.Key(vorlane::AnimationPoses(m, session.Binding(), m.animations[0], 24.0, frame, frame));
    const auto points = session.Evaluate(frame);
    std::string text = "# vorlane deform " + model + (method == vorlane::Method::Dqs ? " (dqs)" : " (lbs)") +
                       ", frame " + std::to_string(frame) + "\n";
    long offset = 1;
    for (size_t e = 0; e < points.size(); ++e) {
        const vorlane::Mesh& mesh = m.meshes[static_cast<size_t>(session.Binding().envelopes[e].mesh)];
        text += "o " + mesh.name + "\n";
        for (const Vec3& p : points[e]) {
            text += "v";
            for (double c : {p.x, p.y, p.z}) {
                char number[32];
                text += " " + std::string(number, std::to_chars(number, number + sizeof number, c).ptr);
            }
            text += "\n";
        }
        size_t next = 0;
        for (std::int32_t count : mesh.faceCounts) {
            text += "f";
            for (std::int32_t k = 0; k < count; ++k) text += " " + std::to_string(offset + mesh.faceIndices[next++]);
            text += "\n";
        }
        offset += static_cast<long>(points[e].size());
    }
    return text;
}

TEST(DeformOutput, LocalSpaceWithoutWeldingIsTodaysOutputByteForByte) {
    const std::string simple = vorlane_test::TestModel("glTF2/simple_skin/simple_skin.gltf");
    const struct {
        std::string model;
        vorlane::Method method;
        int frame;
    } cases[] = {{simple, vorlane::Method::Dqs, 30}, {simple, vorlane::Method::Lbs, 31},
                 {kBcn, vorlane::Method::Dqs, 7}, {kBcn, vorlane::Method::Lbs, 7}};
    for (const auto& c : cases) {
        const std::string f = std::to_string(c.frame);
        const std::string dir = Deform(c.model, "--space local --no-weld --frames " + f + " --method " +
                                                    (c.method == vorlane::Method::Dqs ? "dqs" : "lbs"), "local");
        const std::string name = (c.frame < 10 ? "/frame_000" : "/frame_00") + f + ".obj";
        EXPECT_TRUE(vorlane_test::ReadFile(dir + name) == TodaysFile(c.model, c.method, c.frame)) << c.model << " " << f;
    }
    // The digest of BCN_Epileptic's frame 7 since the host inverts an affine matrix as its 3×3
    // block and translation (which moved coordinates by at most 3e-16); the host's linear
    // envelope has not changed since, so its bits must not have either.
    const std::string lbs = Deform(kBcn, "--frames 7 --space local --no-weld --method lbs", "bcn");
    EXPECT_EQ(Sha256(lbs + "/frame_0007.obj"), "1c7fe9e9b878278f93c86a2a6603f08663c935f93408d1141b72726e897f7b0d");
}

TEST(DeformOutput, WorldSpaceKeepsACharacterOfSeveralMeshesWhole) {
    const std::string world = Deform(kBcn, "--frames 7 --no-weld", "world");
    const std::string local = Deform(kBcn, "--frames 7 --no-weld --space local", "local");
    const auto worldObjects = ReadObj(world + "/frame_0007.obj"), localObjects = ReadObj(local + "/frame_0007.obj");
    const auto w = ByName(worldObjects), l = ByName(localObjects);
    ASSERT_TRUE(w.count("Head") && w.count("Torso") && w.count("Legs"));
    // The model stands along y: in world space the head is above the torso's middle and the
    // torso above the legs' middle; each mesh's own space puts the head in the chest.
    EXPECT_GT(Lowest(*w.at("Head"), 1), Center(*w.at("Torso"), 1));
    EXPECT_GT(Lowest(*w.at("Torso"), 1), Center(*w.at("Legs"), 1));
    EXPECT_LT(Lowest(*l.at("Head"), 1), Center(*l.at("Torso"), 1));

    // Point by point, world is local moved by the mesh node's world transform at that frame.
    const vorlane::Model model = vorlane::ImportModel(kBcn);
    const std::vector<vorlane::Mat4> globals = vorlane::AnimatedGlobals(model, model.animations[0], 7 / 24.0);
    for (const vorlane::Mesh& mesh : model.meshes) {
        const ObjObject& wo = *w.at(mesh.name);
        const ObjObject& lo = *l.at(mesh.name);
        ASSERT_EQ(wo.points.size(), lo.points.size());
        const vorlane::Mat4 place = mesh.node < 0 ? vorlane::Mat4{} : globals[static_cast<size_t>(mesh.node)];
        double worst = 0.0;
        for (size_t p = 0; p < wo.points.size(); ++p)
            worst = std::max(worst, vorlane::Length(wo.points[p] - vorlane::Apply(lo.points[p], place)));
        EXPECT_LT(worst, 1e-12) << mesh.name;
        EXPECT_EQ(wo.faces, lo.faces) << mesh.name;
    }
}

TEST(DeformOutput, WeldedPointsAreTheDistinctSkinnedOnesInOneOrderForEveryFrame) {
    struct Case {
        std::string model;
        size_t knownCount;  // 0: not known by hand
        bool hasUvs;
    };
    const Case cases[] = {{kFbx, 1058, true}, {kBcn, 0, true},
                          {vorlane_test::TestModel("glTF2/simple_skin/simple_skin.gltf"), 10, false}};
    for (const Case& c : cases) {
        const vorlane::Model model = vorlane::ImportModel(c.model);
        const std::string welded = Deform(c.model, "--frames 0:4 --space local", "welded");
        const std::string split = Deform(c.model, "--frames 0:4 --space local --no-weld", "split");
        std::map<std::string, std::vector<std::int64_t>> splitOf;  // per mesh, welded point -> one split point
        for (int f = 0; f <= 4; ++f) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame_%04d.obj", f);
            const auto weldedObjects = ReadObj(welded + name), splitObjects = ReadObj(split + name);
            const auto s = ByName(splitObjects);
            ASSERT_EQ(weldedObjects.size(), model.meshes.size()) << c.model;
            for (const ObjObject& w : weldedObjects) {
                const vorlane::Mesh& mesh = *std::find_if(model.meshes.begin(), model.meshes.end(),
                                                          [&](const vorlane::Mesh& m) { return m.name == w.name; });
                const ObjObject& o = *s.at(w.name);
                const std::string where = c.model + " " + w.name + " frame " + std::to_string(f);
                EXPECT_EQ(w.points.size(), DistinctSkinnedPoints(mesh)) << where;
                if (c.knownCount) { EXPECT_EQ(w.points.size(), c.knownCount) << where; }
                // The source's faces, corner for corner, on the same positions.
                ASSERT_EQ(w.faces.size(), o.faces.size()) << where;
                std::vector<std::int64_t>& map = splitOf[w.name];
                if (f == 0) map.assign(w.points.size(), -1);
                for (size_t face = 0; face < w.faces.size(); ++face) {
                    ASSERT_EQ(w.faces[face].size(), o.faces[face].size()) << where << " face " << face;
                    for (size_t k = 0; k < w.faces[face].size(); ++k) {
                        const size_t wp = static_cast<size_t>(w.faces[face][k] - 1), sp = static_cast<size_t>(o.faces[face][k] - 1);
                        ASSERT_TRUE(Same(w.points[wp], o.points[sp])) << where << " face " << face;
                        if (f == 0 && map[wp] < 0) map[wp] = static_cast<std::int64_t>(sp);
                    }
                }
                // Point i stands for the same source point in every frame.
                for (size_t p = 0; p < w.points.size(); ++p)
                    if (map[p] >= 0) { ASSERT_TRUE(Same(w.points[p], o.points[static_cast<size_t>(map[p])])) << where << " point " << p; }
                // Texture coordinates where the source has them, a unit normal at every corner.
                EXPECT_EQ(!w.uvs.empty(), c.hasUvs) << where;
                ASSERT_FALSE(w.normals.empty()) << where;
                for (const Vec3& n : w.normals) EXPECT_NEAR(vorlane::Length(n), 1.0, 1e-12) << where;
                for (size_t face = 0; face < w.faces.size(); ++face)
                    for (size_t k = 0; k < w.faces[face].size(); ++k) {
                        EXPECT_GT(w.faceNormals[face][k], 0) << where;
                        if (c.hasUvs) { EXPECT_GT(w.faceUvs[face][k], 0) << where; }
                    }
            }
        }
    }
}

TEST(DeformOutput, QuadsStayQuads) {
    // animation_with_skeleton.fbx is made of 1056 quads.
    const std::string dir = Deform(kFbx, "--frames 3", "quads");
    const auto objects = ReadObj(dir + "/frame_0003.obj");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].faces.size(), 1056u);
    for (const auto& face : objects[0].faces) EXPECT_EQ(face.size(), 4u);
}
