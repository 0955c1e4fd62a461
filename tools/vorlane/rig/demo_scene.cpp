#include "rig/demo_scene.h"
#include <algorithm>
#include <cmath>

namespace vorlane {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 1.0;
constexpr double kLength = 6.0;
constexpr int kSegments = 72;      // points around
constexpr int kRings = 61;         // odd, so that one ring lies at half height
constexpr int kStripes = 12;       // lengthwise stripes that show the twist in the picture
constexpr int kTwistFrames = 12;   // 15° a frame up to 180°
constexpr int kBendFrames = 6;     // then 15° a frame up to 90°
constexpr double kFps = 24.0;

double Smooth(double s) {
    s = std::clamp(s, 0.0, 1.0);
    return s * s * (3.0 - 2.0 * s);
}

// Weights of (base, middle, tip) at height y: base to middle across the lower middle, so that
// the half-height ring sits at 50/50 across the twisting joint; middle to tip near the top.
void WeightsAt(double y, double w[3]) {
    const double toMiddle = Smooth((y - 1.5) / 3.0);
    const double toTip = Smooth((y - 4.8) / 1.2);
    w[0] = 1.0 - toMiddle;
    w[1] = toMiddle * (1.0 - toTip);
    w[2] = toMiddle * toTip;
}

Mesh MakeCylinder(const std::string& name, int node, std::vector<int>& faceStripe) {
    Mesh mesh;
    mesh.name = name;
    mesh.node = node;
    for (int r = 0; r < kRings; ++r) {
        const double y = kLength * r / (kRings - 1);
        for (int s = 0; s < kSegments; ++s) {
            const double a = 2.0 * kPi * s / kSegments;
            mesh.points.push_back({kRadius * std::cos(a), y, kRadius * std::sin(a)});
        }
    }
    const int bottom = static_cast<int>(mesh.points.size());
    mesh.points.push_back({0.0, 0.0, 0.0});
    mesh.points.push_back({0.0, kLength, 0.0});
    const int top = bottom + 1;
    auto at = [](int r, int s) { return r * kSegments + (s % kSegments); };
    auto stripe = [](int s) { return (s * kStripes / kSegments) % 2; };
    faceStripe.clear();
    // Corners run so that every face's normal points out of the cylinder.
    for (int r = 0; r + 1 < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            mesh.faceCounts.push_back(4);
            for (int i : {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1)}) mesh.faceIndices.push_back(i);
            faceStripe.push_back(stripe(s));
        }
    for (int s = 0; s < kSegments; ++s) {
        mesh.faceCounts.push_back(3);
        for (int i : {bottom, at(0, s), at(0, s + 1)}) mesh.faceIndices.push_back(i);
        faceStripe.push_back(2);
    }
    for (int s = 0; s < kSegments; ++s) {
        mesh.faceCounts.push_back(3);
        for (int i : {top, at(kRings - 1, s + 1), at(kRings - 1, s)}) mesh.faceIndices.push_back(i);
        faceStripe.push_back(2);
    }
    const double boneY[3] = {0.0, kLength / 2.0, kLength};
    const char* boneNames[3] = {"base", "middle", "tip"};
    for (int b = 0; b < 3; ++b) mesh.bones.push_back({boneNames[b], 1 + b, Translation(0.0, -boneY[b], 0.0)});
    for (size_t p = 0; p < mesh.points.size(); ++p) {
        double w[3];
        WeightsAt(mesh.points[p].y, w);
        for (int b = 0; b < 3; ++b)
            if (w[b] > 0.0) mesh.influences.push_back({static_cast<std::int32_t>(p), b, w[b]});
    }
    return mesh;
}

}  // namespace

DemoScene MakeDemoScene() {
    DemoScene demo;
    demo.lastTwistFrame = kTwistFrames;
    demo.lastFrame = kTwistFrames + kBendFrames;
    demo.fps = kFps;
    demo.restRadius = kRadius;
    Model& model = demo.model;
    model.path = "demo";
    // Node 0 the root; 1 to 3 the chain base, middle, tip; 4 and 5 place the two meshes.
    model.nodes = {{"root", -1, Mat4{}},
                   {"base", 0, Mat4{}},
                   {"middle", 1, Translation(0.0, kLength / 2.0, 0.0)},
                   {"tip", 2, Translation(0.0, kLength / 2.0, 0.0)},
                   {"linear_envelope", 0, Mat4{}},
                   {"vorlaneop", 0, Mat4{}}};
    model.meshes.push_back(MakeCylinder("cylinder", 4, demo.faceStripe));
    model.meshes.push_back(MakeCylinder("cylinder", 5, demo.faceStripe));
    for (int s = 0; s < kSegments; ++s) demo.midRing.push_back((kRings / 2) * kSegments + s);

    Animation anim;
    anim.name = "twist_then_bend";
    anim.ticksPerSecond = kFps;
    anim.durationTicks = demo.lastFrame;
    Channel middle;
    middle.node = 2;
    for (int f = 0; f <= demo.lastFrame; ++f) {
        const Quat twist = AxisAngle(0, 1, 0, DemoTwistDegrees(demo, f) * kPi / 180.0);
        const Quat bend = AxisAngle(0, 0, 1, DemoBendDegrees(demo, f) * kPi / 180.0);
        middle.rotations.push_back({static_cast<double>(f), Mul(bend, twist)});
    }
    anim.channels.push_back(middle);
    model.animations.push_back(anim);
    return demo;
}

double DemoTwistDegrees(const DemoScene& demo, int frame) {
    return 180.0 * std::min(frame, demo.lastTwistFrame) / demo.lastTwistFrame;
}

double DemoBendDegrees(const DemoScene& demo, int frame) {
    const int bendFrames = demo.lastFrame - demo.lastTwistFrame;
    return 90.0 * std::clamp(frame - demo.lastTwistFrame, 0, bendFrames) / bendFrames;
}

}  // namespace vorlane
