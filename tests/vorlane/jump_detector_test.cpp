// The jump detector on point paths whose jumps are known: a flip is found at its frames and
// nothing else is, whether the motion is steady, speeds up, starts from rest or is noise.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include "rig/jump_detector.h"

using vorlane::FrameJump;
using vorlane::Vec3;

namespace {

// Frames of two points: point 0 follows `path`, point 1 stands still at (0, 0, 10) so that the
// points' extent is about 10 and the 1 % floor is about 0.1.
std::vector<std::vector<Vec3>> Frames(int count, const std::function<Vec3(int)>& path) {
    std::vector<std::vector<Vec3>> frames;
    for (int f = 0; f < count; ++f) frames.push_back({path(f), {0, 0, 10}});
    return frames;
}

Vec3 OnCircle(double degrees) {
    const double r = degrees * M_PI / 180.0;
    return {std::cos(r), std::sin(r), 0};
}

}  // namespace

TEST(JumpDetector, FindsTheFlipOfAHalfTurnBlendAndNamesItsFrames) {
    // A point at half the angle of a joint that turns by 7.5° a frame: past 180° the blend takes
    // the other way round, so it jumps from +88° to -88° between frames 24 and 25.
    const auto frames = Frames(48, [](int f) {
        const double joint = 7.5 * f - 3.0;
        return OnCircle(joint < 180.0 ? joint / 2 : (joint - 360.0) / 2);
    });
    const std::vector<FrameJump> jumps = vorlane::FindJumps(frames, 100);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].fromFrame, 124);
    EXPECT_EQ(jumps[0].toFrame, 125);
    EXPECT_EQ(jumps[0].points, 1u);
    EXPECT_EQ(jumps[0].worstPoint, 0u);
    const double usual = 2 * std::sin(3.75 / 2 * M_PI / 180.0);  // chord of 3.75°
    const double jump = 2 * std::sin(176.25 / 2 * M_PI / 180.0);
    EXPECT_NEAR(jumps[0].worstDistance, jump, 1e-6);
    EXPECT_NEAR(jumps[0].worstRatio, jump / usual, 1e-3);
}

TEST(JumpDetector, FlagsOnlyRealJumps) {
    struct Case {
        const char* what;
        int frames;
        std::function<Vec3(int)> path;
        std::vector<int> jumpFrom;  // the frames the jumps start at
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"steady circle", 60, [](int f) { return OnCircle(5.0 * f); }, {}},
        // A swing: twenty times as fast at its peak as at its ends, speeding up smoothly.
        {"speeding up and down", 40, [](int f) {
             double x = 0;
             for (int k = 0; k < f; ++k) x += 0.05 + 0.95 * std::pow(std::sin(M_PI * k / 40.0), 2);
             return Vec3{x, 0, 0};
         }, {}},
        {"starts from rest", 40, [](int f) { return Vec3{f < 20 ? 0.0 : 0.5 * (f - 20), 0, 0}; }, {}},
        {"stops moving", 40, [](int f) { return Vec3{0.5 * std::min(f, 20), 0, 0}; }, {}},
        {"moving for three steps of a short run", 10, [](int f) { return Vec3{0.5 * std::min(f, 3), 0, 0}; }, {}},
        {"still with rounding noise", 40, [](int f) { return Vec3{1e-9 * (f % 3), 0, 0}; }, {}},
        {"still, then one step away", 40, [](int f) { return Vec3{f < 20 ? 0.0 : 1.0, 0, 0}; }, {19}},
        {"a flip and back", 40, [](int f) { return f == 15 ? Vec3{0.01 * f, 2, 0} : Vec3{0.01 * f, 0, 0}; }, {14, 15}},
        {"two flips far apart", 60, [](int f) { return Vec3{0.01 * f + (f >= 10) + (f >= 40), 0, 0}; }, {9, 39}},
        {"a flip at the first step", 30, [](int f) { return Vec3{0.01 * f + (f >= 1), 0, 0}; }, {0}},
        {"a flip at the last step", 30, [](int f) { return Vec3{0.01 * f + (f >= 29), 0, 0}; }, {28}},
        {"too few frames to judge", 4, [](int f) { return Vec3{f == 3 ? 5.0 : 0.0, 0, 0}; }, {}},
        {"a point that is not finite", 40, [nan](int f) { return f == 20 ? Vec3{nan, 0, 0} : Vec3{0.01 * f, 0, 0}; }, {}},
    };
    for (const Case& c : cases) {
        const std::vector<FrameJump> jumps = vorlane::FindJumps(Frames(c.frames, c.path));
        std::vector<int> from;
        for (const FrameJump& j : jumps) {
            from.push_back(j.fromFrame);
            EXPECT_EQ(j.toFrame, j.fromFrame + 1) << c.what;
            EXPECT_EQ(j.worstPoint, 0u) << c.what;  // the still point never jumps
        }
        EXPECT_EQ(from, c.jumpFrom) << c.what;
    }
}

TEST(JumpDetector, SeveralMeshesAreOnePointArrayAndCountsMustAgree) {
    vorlane::JumpDetector detector;
    for (int f = 0; f < 30; ++f) {
        const std::vector<Vec3> still = {{0, 0, 0}, {0, 0, 10}};
        const std::vector<Vec3> moving = {{0.01 * f + (f >= 12 ? 2.0 : 0.0), 0, 0}};
        detector.Add(f, std::vector<std::vector<Vec3>>{still, moving});
    }
    const std::vector<FrameJump> jumps = detector.Finish();
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].fromFrame, 11);
    EXPECT_EQ(jumps[0].worstPoint, 2u);  // the second mesh's first point
    EXPECT_THROW(detector.Add(30, std::vector<Vec3>{{0, 0, 0}}), std::invalid_argument);
}

// Frames past the animation's end stand still: a run that ends with them has one step of motion
// and then none, which looks like a jump unless the steps into them are left out.
TEST(JumpDetector, FramesHeldPastTheEndAreNoUsualMotion) {
    const auto path = [](int f) { return Vec3{f >= 1 ? 1.0 : 0.0, 0, 0}; };  // one step, then holding
    for (bool held : {false, true}) {
        vorlane::JumpDetector detector;
        for (int f = 0; f < 7; ++f) detector.Add(20 + f, {path(f), Vec3{0, 0, 10}}, held && f >= 2);
        const std::vector<FrameJump> jumps = detector.Finish();
        if (held) {
            EXPECT_TRUE(jumps.empty()) << jumps.front().fromFrame;
        } else {
            ASSERT_EQ(jumps.size(), 1u);  // what a run of frames 20:26 on a 21-frame animation used to say
            EXPECT_EQ(jumps[0].fromFrame, 20);
        }
    }
}
