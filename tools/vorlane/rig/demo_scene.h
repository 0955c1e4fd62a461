// The demo's scene as a model: a closed cylinder standing on the y axis, skinned to three
// deformers along it (base, middle joint, tip), whose middle joint first twists from 0° to 180°
// about the axis, then bends by 90° about z while keeping the twist.
#pragma once
#include <cstdint>
#include <vector>
#include "rig/model.h"

namespace vorlane {

struct DemoScene {
    Model model;  // two identical meshes: [0] for the linear envelope, [1] for VorlaneOp
    int lastTwistFrame = 0;  // frames 0..lastTwistFrame twist, the rest bend
    int lastFrame = 0;
    double fps = 0.0;  // the animation's keys fall on whole frames at this rate
    double restRadius = 0.0;
    std::vector<std::int32_t> midRing;  // the ring of points at half height
    std::vector<int> faceStripe;        // 0 or 1 per face, in the cylinder's lengthwise stripes
};

DemoScene MakeDemoScene();
double DemoTwistDegrees(const DemoScene& demo, int frame);
double DemoBendDegrees(const DemoScene& demo, int frame);

}  // namespace vorlane
