// The frames of an animation at a frame rate: how many, the refusal of a claimed length past
// the default limit, and the warning for frames past the end.
#include <gtest/gtest.h>
#include "tool_error.h"
#include "rig/frame_range.h"

namespace {

vorlane::Animation Lasting(double seconds) {
    vorlane::Animation a;
    a.name = "walk";
    a.ticksPerSecond = 25.0;
    a.durationTicks = seconds * 25.0;
    return a;
}

}  // namespace

TEST(FrameRange, CountsFramesFromZeroToTheEnd) {
    struct Case {
        double seconds, fps, frames;
    };
    const Case cases[] = {
        {0.0, 24, 1}, {1.0, 24, 25}, {3.3, 24, 80},  // 79.2 frames: the last whole one is 79
        {0.9667, 24, 24},                            // 23.2: 0..23
        {1.0 / 3.0, 30, 11},                         // 10 - a rounding error still ends at frame 10
        {1e7, 24, 240000001},
    };
    for (const Case& c : cases) EXPECT_EQ(vorlane::FrameCountOf(Lasting(c.seconds), c.fps), c.frames) << c.seconds;
}

TEST(FrameRange, RefusesADefaultRangeOverTheLimitSayingHowLongTheAnimationClaimsToBe) {
    EXPECT_EQ(vorlane::DefaultLastFrame(Lasting(99999.0 / 24), 24), 99999);  // 100 000 frames: taken
    EXPECT_TRUE(vorlane::TooLongMessage(Lasting(99999.0 / 24), 24).empty());
    try {
        vorlane::DefaultLastFrame(Lasting(1e7), 24);
        FAIL() << "a range of 240 million frames was taken";
    } catch (const vorlane::ToolError& e) {
        const std::string text = e.what();
        for (const char* part : {"animation 'walk'", "1e+07 s", "240000001 frames at 24 fps", "100000", "--frames A:B"})
            EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
        EXPECT_EQ(text, vorlane::TooLongMessage(Lasting(1e7), 24));  // what `info` prints
    }
    EXPECT_THROW(vorlane::DefaultLastFrame(Lasting(100000.0 / 24), 24), vorlane::ToolError);  // 100 001 frames
    EXPECT_THROW(vorlane::DefaultLastFrame(Lasting(1e300), 24), vorlane::ToolError);
}

TEST(FrameRange, WarnsOfFramesPastTheEndAndSaysWhereItEnds) {
    const vorlane::Animation second = Lasting(1.0);  // frames 0..24 at 24 fps
    EXPECT_EQ(vorlane::PastEndWarning(second, 24, 0, 24), "");
    EXPECT_EQ(vorlane::PastEndWarning(second, 24, 10, 30),
              "frames 25..30 are past the end of animation 'walk', which ends at frame 24 (1 s at 24 fps); "
              "they hold its last pose");
    EXPECT_EQ(vorlane::PastEndWarning(second, 24, 0, 25),
              "frame 25 is past the end of animation 'walk', which ends at frame 24 (1 s at 24 fps); it holds its last pose");
    EXPECT_EQ(vorlane::PastEndWarning(second, 24, 40, 50).rfind("frames 40..50 are past the end", 0), 0u);
}
