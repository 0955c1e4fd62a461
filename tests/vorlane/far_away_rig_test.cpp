// A rigid rig far from the origin deforms as it does near it, with either method, or the frame
// is refused: a bone 90° about z at 1e12, 2e13 or 1e300 moves its points by that turn, and a
// zero scale, which no inversion can undo, fails the frame instead of passing a wrong pose.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "tool_error.h"
#include "session_helpers.h"

using vorlane::Vec3;

namespace {

const double kQuarterTurnW = std::sqrt(0.5);

// A triangle skinned fully to one bone. The mesh node sits at `meshAt`, the bone at `boneAt`
// (both on x); the mesh's points are `r` from the bone along x, y and z. In one second the
// bone turns by 90° about z; the mesh node's scale goes from `meshScaleFrom` to `meshScaleTo`.
vorlane::Model OneBoneRig(double meshAt, double boneAt, double r, double meshScaleFrom = 1, double meshScaleTo = 1) {
    vorlane::Model model;
    model.path = "far_away";
    model.nodes.push_back({"mesh_node", -1, vorlane::FromScaleRotationTranslation({meshScaleFrom, meshScaleFrom, meshScaleFrom}, {}, {meshAt, 0, 0})});
    model.nodes.push_back({"bone", -1, vorlane::Translation(boneAt, 0, 0)});
    vorlane::Mesh mesh;
    mesh.name = "far_triangle";
    mesh.node = 0;
    const double d = boneAt - meshAt;  // the bone in the mesh's space
    mesh.points = {{d + r, 0, 0}, {d, r, 0}, {d, 0, r}};
    mesh.faceCounts = {3};
    mesh.faceIndices = {0, 1, 2};
    // Mesh space to bone space at bind: the mesh's world (a translation by meshAt) then the
    // bone's inverse (by -boneAt).
    mesh.bones.push_back({"bone", 1, vorlane::Translation(-d, 0, 0)});
    for (int p = 0; p < 3; ++p) mesh.influences.push_back({p, 0, 1.0});
    model.meshes.push_back(mesh);
    vorlane::Animation anim;
    anim.name = "turn";
    anim.durationTicks = 1;
    anim.ticksPerSecond = 1;
    vorlane::Channel bone;
    bone.node = 1;
    bone.positions = {{0, {boneAt, 0, 0}}, {1, {boneAt, 0, 0}}};
    bone.rotations = {{0, {}}, {1, {kQuarterTurnW, 0, 0, kQuarterTurnW}}};
    anim.channels.push_back(bone);
    vorlane::Channel meshChannel;
    meshChannel.node = 0;
    meshChannel.positions = {{0, {meshAt, 0, 0}}, {1, {meshAt, 0, 0}}};
    meshChannel.scalings = {{0, {meshScaleFrom, meshScaleFrom, meshScaleFrom}}, {1, {meshScaleTo, meshScaleTo, meshScaleTo}}};
    anim.channels.push_back(meshChannel);
    model.animations.push_back(anim);
    return model;
}

struct FarCase {
    const char* what;
    double meshAt, boneAt, r, tolerance;
};

// The tolerances allow a few units in the last place of the distance from the origin.
const FarCase kFarCases[] = {
    {"bone at 1e12", 0, 1e12, 1, 1e-3},
    {"bone at 2e13", 0, 2e13, 1, 2e-2},
    {"mesh and bone at 2e13", 2e13, 2e13, 1, 2e-2},
    {"bone at 1e300", 0, 1e300, 1e297, 1e288},
    {"mesh and bone at 1e300", 1e300, 1e300, 1e297, 1e288},
};

}  // namespace

TEST(FarAwayRig, AQuarterTurnMovesThePointsByHandComputedAmountsWithEitherMethod) {
    for (const FarCase& c : kFarCases)
        for (vorlane::Method method : {vorlane::Method::Dqs, vorlane::Method::Lbs}) {
            const char* name = method == vorlane::Method::Dqs ? "dqs" : "lbs";
            const vorlane::Model model = OneBoneRig(c.meshAt, c.boneAt, c.r);
            vorlane_test::QuietRelay log;
            vorlane::DeformSession session(model, vorlane_test::Methods(method), VORLANE_PLUGIN_PATH, log.relay);
            session.Key(vorlane::AnimationPoses(model, session.Binding(), model.animations[0], 1.0, 0, 1));
            const double d = c.boneAt - c.meshAt;
            // In the mesh's space: the bone's point on x turns onto y, the one on y onto -x,
            // the one on the axis stays.
            const Vec3 bind[3] = {{d + c.r, 0, 0}, {d, c.r, 0}, {d, 0, c.r}};
            const Vec3 turned[3] = {{d, c.r, 0}, {d - c.r, 0, 0}, {d, 0, c.r}};
            for (int frame : {0, 1}) {
                std::vector<std::vector<Vec3>> points;
                ASSERT_NO_THROW(points = session.Evaluate(frame)) << c.what << " " << name << ": " << log.text.str();
                ASSERT_EQ(points.size(), 1u);
                ASSERT_EQ(points[0].size(), 3u);
                for (int p = 0; p < 3; ++p) {
                    const Vec3 want = frame == 0 ? bind[p] : turned[p];
                    // Coordinate by coordinate: a length would overflow at 1e300.
                    const Vec3 got = points[0][p];
                    const double off = std::max({std::fabs(got.x - want.x), std::fabs(got.y - want.y), std::fabs(got.z - want.z)});
                    EXPECT_LE(off, c.tolerance)
                        << c.what << " " << name << " frame " << frame << " point " << p << ": (" << points[0][p].x << ", "
                        << points[0][p].y << ", " << points[0][p].z << ")";
                }
            }
        }
}

TEST(FarAwayRig, AZeroScaleFailsTheFrameWithEitherMethod) {
    struct ZeroCase {
        const char* what;
        double scaleFrom, scaleTo;
        int refusedFrame;
        const char* operatorMessage;  // what VorlaneOp logs
    };
    const ZeroCase cases[] = {
        // The mesh's current transform cannot be undone at frame 1 only.
        {"the mesh scaled to 0", 1, 0, 1, "rkDualQuaternionOperator: Invalid mesh kine/staticKine"},
        // Nor can the bones' reference pose, which the mesh's zero rest scale flattens.
        {"the mesh at rest scale 0", 0, 0, 0, "rkDualQuaternionOperator: Invalid deformer 0"},
    };
    for (const ZeroCase& c : cases)
        for (vorlane::Method method : {vorlane::Method::Dqs, vorlane::Method::Lbs}) {
            const char* name = method == vorlane::Method::Dqs ? "dqs" : "lbs";
            const vorlane::Model model = OneBoneRig(5, 7, 1, c.scaleFrom, c.scaleTo);
            vorlane_test::QuietRelay log;
            vorlane::DeformSession session(model, vorlane_test::Methods(method), VORLANE_PLUGIN_PATH, log.relay);
            session.Key(vorlane::AnimationPoses(model, session.Binding(), model.animations[0], 1.0, 0, 1));
            if (c.refusedFrame == 1) {
                EXPECT_NO_THROW(session.Evaluate(0)) << c.what << " " << name << ": " << log.text.str();
            }
            EXPECT_THROW(session.Evaluate(c.refusedFrame), vorlane::ToolError) << c.what << " " << name;
            if (method == vorlane::Method::Dqs) {
                EXPECT_NE(log.text.str().find(c.operatorMessage), std::string::npos) << c.what << ": " << log.text.str();
            }
        }
}
