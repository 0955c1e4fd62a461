// The warnings of a deform run through the built program, each on a small fixture that shows
// it: once on standard error, and the run still succeeds.
#include <gtest/gtest.h>
#include "test_paths.h"
#include "tool_run.h"

using vorlane_test::Quote;
using vorlane_test::RunTool;
using vorlane_test::ToolRun;

TEST(Warnings, EachOnceOnStandardErrorWhereTheFixtureShowsIt) {
    const std::string scratch = vorlane_test::ScratchDir();
    struct Case {
        const char* what;
        const char* fixture;
        std::string options;
        std::string warning;  // empty: no warning at all
    };
    const std::string scaled = "vorlane: warning: VorlaneOp uses each deformer's rotation and translation only: "
                               "1 scaled deformers, e.g. grow\n";
    const Case cases[] = {
        {"scaled deformer", "scaled_joint.gltf", "", scaled},
        {"scaled, with the linear envelope (which keeps scaling)", "scaled_joint.gltf", "--method lbs", ""},
        {"scaled, but not yet at frame 0", "scaled_joint.gltf", "--frames 0:0", ""},
        {"frames past the end", "two_joints.gltf", "--frames 20:30",
         "vorlane: warning: frames 25..30 are past the end of animation 'turn_90', which ends at frame 24 (1 s at 24 fps); "
         "they hold its last pose\n"},
        {"within the animation", "two_joints.gltf", "--frames 0:24", ""},
        // The joint passes 180° between frames 24 and 25, where the 50/50 point flips.
        {"flip of the dual quaternion blend", "full_turn.gltf", "",
         "vorlane: warning: points jump by far more than their usual motion per frame between frames 24 and 25 "
         "(1 point; point 0 of mesh 'two_joint_mesh' moves 1.999, 31 times its usual motion); the dual quaternion "
         "blend flips"},
        {"no flip with the linear envelope", "full_turn.gltf", "--method lbs", ""},
    };
    for (const Case& c : cases) {
        const std::string out = scratch + "/out";
        std::filesystem::remove_all(out);
        const ToolRun run = RunTool("deform " + Quote(vorlane_test::Fixture(c.fixture)) + " " + c.options + " --out " + Quote(out), scratch);
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        if (c.warning.empty()) {
            EXPECT_EQ(run.err.find("warning"), std::string::npos) << c.what << ": " << run.err;
            continue;
        }
        EXPECT_EQ(vorlane_test::Occurrences(run.err, "warning"), 1u) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.warning), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.out.find("warning"), std::string::npos) << c.what;
    }
}
