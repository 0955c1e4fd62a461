// Real rigged models that no one here made, deformed through the host with the built plug-in:
// the bind pose gives back the rest shape, a point on one bone moves rigidly with that bone,
// nothing goes non-finite, and the linear envelope and VorlaneOp agree on one-bone points.
#include <gtest/gtest.h>
#include <cmath>
#include "io/import_model.h"
#include "rig/pose.h"
#include "session_helpers.h"
#include "test_paths.h"

using vorlane::Mat4;
using vorlane::Method;
using vorlane::Model;
using vorlane::Vec3;
using vorlane_test::Distance;
using vorlane_test::Size;

namespace {

constexpr double kRelativeTolerance = 1e-6;

struct ModelCase {
    const char* file;
    const char* label;
};
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.file; }

// For every model, a pose of its own: every bone node turned by its own angle about its own
// axis and moved, so that each bone's motion differs from every other's.
vorlane::Animation TestPose(const Model& model, double size) {
    vorlane::Animation anim;
    anim.name = "test pose";
    anim.ticksPerSecond = 1.0;
    anim.durationTicks = 0.0;
    int i = 0;
    for (const vorlane::Mesh& mesh : model.meshes)
        for (const vorlane::MeshBone& bone : mesh.bones) {
            vorlane::Channel ch;
            ch.node = bone.node;
            const double angle = 0.3 + 0.17 * i;
            ch.rotations.push_back({0.0, vorlane::AxisAngle(1.0, 0.5 * (i % 3), 0.25 * (i % 5) - 0.5, angle)});
            const Mat4& rest = model.nodes[static_cast<size_t>(bone.node)].local;
            ch.positions.push_back({0.0, Vec3{rest.m[3][0], rest.m[3][1], rest.m[3][2]} + (0.01 * size) * Vec3{1.0, -0.5, 0.25}});
            anim.channels.push_back(ch);
            ++i;
        }
    return anim;
}

// The frames to look at: a few of the model's own animation, when it moves at all.
std::vector<int> AnimationFrames(const Model& model, double fps) {
    if (model.animations.empty() || model.animations[0].DurationSeconds() <= 0.0) return {};
    const int last = static_cast<int>(std::floor(model.animations[0].DurationSeconds() * fps));
    return {0, last / 3, (2 * last) / 3, last};
}

// The column of the only bone with weight on point p, or -1 if several bones weigh on it.
int SoleBone(const vorlane::EnvelopeSpec& env, size_t p) {
    const size_t n = env.deformers.size();
    int sole = -1;
    for (size_t k = 0; k < n; ++k)
        if (env.weights[p * n + k] > 0.0) {
            if (sole >= 0) return -1;
            sole = static_cast<int>(k);
        }
    return sole;
}

// Some models blend every point; as a rigger might, bind a spread of points wholly to one bone
// each (bones in turn), so that every model has one-bone points on many bones.
void BindSomePointsToOneBone(vorlane::Mesh& mesh) {
    const size_t step = std::max<size_t>(1, mesh.points.size() / 64);
    std::vector<bool> rebind(mesh.points.size(), false);
    for (size_t p = 0; p < mesh.points.size(); p += step) rebind[p] = true;
    std::vector<vorlane::Influence> kept;
    for (const vorlane::Influence& inf : mesh.influences)
        if (!rebind[static_cast<size_t>(inf.point)]) kept.push_back(inf);
    for (size_t p = 0; p < mesh.points.size(); p += step)
        kept.push_back({static_cast<std::int32_t>(p), static_cast<std::int32_t>((p / step) % mesh.bones.size()), 1.0});
    mesh.influences = kept;
}

class RealModel : public ::testing::TestWithParam<ModelCase> {
protected:
    void SetUp() override {
        model = vorlane::ImportModel(vorlane_test::TestModel(GetParam().file));
        for (vorlane::Mesh& m : model.meshes)
            if (m.Skinned()) BindSomePointsToOneBone(m);
        std::vector<Vec3> all;
        for (const vorlane::Mesh& m : model.meshes) all.insert(all.end(), m.points.begin(), m.points.end());
        size = Size(all);
    }

    Model model;
    double size = 1.0;
    vorlane_test::QuietRelay log;
};

TEST_P(RealModel, BindPoseGivesBackTheRestShape) {
    for (Method method : {Method::Dqs, Method::Lbs}) {
        vorlane::DeformSession session(model, {method}, VORLANE_PLUGIN_PATH, log.relay);
        vorlane::BoundPose bind;
        for (const vorlane::DeformerSpec& d : session.Binding().deformers) bind.deformerWorlds.push_back(d.bindWorld);
        for (const vorlane::EnvelopeSpec& env : session.Binding().envelopes) bind.meshWorlds.push_back(env.meshStatic);
        session.Key(vorlane::RunPoses(1, {bind}));
        const auto deformed = session.Evaluate(1);
        for (size_t e = 0; e < deformed.size(); ++e) {
            const vorlane::Mesh& mesh = model.meshes[static_cast<size_t>(session.Binding().envelopes[e].mesh)];
            ASSERT_EQ(deformed[e].size(), mesh.points.size());
            double worst = 0.0;
            for (size_t p = 0; p < mesh.points.size(); ++p) worst = std::max(worst, Distance(deformed[e][p], mesh.points[p]));
            EXPECT_LE(worst, kRelativeTolerance * size) << mesh.name << (method == Method::Dqs ? " dqs" : " lbs");
        }
    }
}

TEST_P(RealModel, OneBonePointsMoveRigidlyAndBothMethodsAgreeThere) {
    const double fps = 24.0;
    struct Pose {
        const vorlane::Animation* animation;
        int frame;
    };
    const vorlane::Animation testPose = TestPose(model, size);
    std::vector<Pose> poses = {{&testPose, 0}};
    for (int f : AnimationFrames(model, fps)) poses.push_back({&model.animations[0], f});

    for (const Pose& pose : poses) {
        std::vector<std::vector<Vec3>> byMethod[2];
        const vorlane::SkinBinding* binding = nullptr;
        vorlane::DeformSession dqs(model, {Method::Dqs}, VORLANE_PLUGIN_PATH, log.relay);
        dqs.Key(vorlane::AnimationPoses(model, dqs.Binding(), *pose.animation, fps, pose.frame, pose.frame));
        byMethod[0] = dqs.Evaluate(pose.frame);
        vorlane::DeformSession lbs(model, {Method::Lbs}, VORLANE_PLUGIN_PATH, log.relay);
        lbs.Key(vorlane::AnimationPoses(model, lbs.Binding(), *pose.animation, fps, pose.frame, pose.frame));
        byMethod[1] = lbs.Evaluate(pose.frame);
        binding = &lbs.Binding();

        // The bone's own motion, applied here: bind-time mesh space to the bone's space (the
        // offset), the bone's world transform now, then into the mesh's current local space.
        const std::vector<Mat4> globals = vorlane::AnimatedGlobals(model, *pose.animation, pose.frame / fps);
        for (size_t e = 0; e < binding->envelopes.size(); ++e) {
            const vorlane::EnvelopeSpec& env = binding->envelopes[e];
            const vorlane::Mesh& mesh = model.meshes[static_cast<size_t>(env.mesh)];
            const Mat4 meshNow = mesh.node < 0 ? Mat4{} : globals[static_cast<size_t>(mesh.node)];
            int checked = 0;
            double worstRigid[2] = {0, 0}, worstAgree = 0.0, moved = 0.0;
            for (size_t p = 0; p < mesh.points.size(); ++p) {
                for (const auto& method : byMethod) ASSERT_TRUE(vorlane::IsFinite(method[e][p])) << mesh.name << " point " << p;
                const int k = SoleBone(env, p);
                if (k < 0 || static_cast<size_t>(k) >= mesh.bones.size()) continue;
                const vorlane::MeshBone& bone = mesh.bones[static_cast<size_t>(k)];
                const Mat4 motion = vorlane::Mul(vorlane::Mul(bone.offset, globals[static_cast<size_t>(bone.node)]),
                                                 vorlane::InverseAffine(meshNow));
                const Vec3 expected = vorlane::Apply(mesh.points[p], motion);
                for (int m = 0; m < 2; ++m) worstRigid[m] = std::max(worstRigid[m], Distance(byMethod[m][e][p], expected));
                worstAgree = std::max(worstAgree, Distance(byMethod[0][e][p], byMethod[1][e][p]));
                moved = std::max(moved, Distance(expected, mesh.points[p]));
                ++checked;
            }
            const std::string where = mesh.name + " at frame " + std::to_string(pose.frame) + " of " + pose.animation->name;
            EXPECT_GT(checked, 0) << where << ": no point has a single bone";
            EXPECT_LE(worstRigid[0], kRelativeTolerance * size) << where << " (VorlaneOp)";
            EXPECT_LE(worstRigid[1], kRelativeTolerance * size) << where << " (linear envelope)";
            EXPECT_LE(worstAgree, kRelativeTolerance * size) << where;
            if (pose.animation == &testPose) {
                EXPECT_GT(moved, 1e-3 * size) << where << ": the test pose moved nothing";
            }
        }
    }
}

const ModelCase kModels[] = {
    {"glTF2/simple_skin/simple_skin.gltf", "glTF2_simple_skin"},
    {"X/Testwuson.X", "X_Testwuson"},
    {"X/BCN_Epileptic.X", "X_BCN_Epileptic"},
    {"SMD/WusonSMD.smd", "SMD_WusonSMD"},
    {"MD5/SimpleCube.md5mesh", "MD5_SimpleCube"},
    {"FBX/animation_with_skeleton.fbx", "FBX_animation_with_skeleton"},
    {"FBX/huesitos.fbx", "FBX_huesitos"},
};

INSTANTIATE_TEST_SUITE_P(AssimpTestModels, RealModel, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.label); });

}  // namespace
