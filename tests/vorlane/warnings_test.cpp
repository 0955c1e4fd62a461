// The warnings of a deform run through the built program, each on a small fixture that shows
// it: once on standard error, and the run still succeeds.
#include <gtest/gtest.h>
#include <sstream>
#include "test_paths.h"
#include "tool_run.h"

using vorlane_test::Quote;
using vorlane_test::RunTool;
using vorlane_test::ToolRun;

namespace {

// Runs `deform` on small fixtures and holds its standard error against a table: a row expects
// either no warning, or exactly one that contains the row's text. The count matters because a
// plain search would also pass for a warning printed twice. Each run must still exit with 0, and
// where a warning is expected, standard output must not carry it.
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(Warnings, EachOnceOnStandardErrorWhereTheFixtureShowsIt) {
    const std::string scratch = vorlane_test::ScratchDir();
    struct Case {
        const char* what;
        std::string model;
        std::string options;
        std::string warning;  // its parts, separated by "|"; empty: no warning at all
    };
    const std::string scaled =
        "vorlane: warning: the dual quaternion (VorlaneOp) blend uses each deformer's rotation and translation only: "
        "1 scaled deformer, e.g. grow\n";
    using vorlane_test::Fixture;
    // Silent rows reuse a warning row's fixture with other options or frames, which ties the
    // warning to its cause. For example, 'turn_90' lasts 1 s, or 24 frames at 24 fps: 20:30 is
    // past the end from frame 25 on, while 0:24 stops exactly at the end and stays silent.
    const Case cases[] = {
        {"scaled deformer", Fixture("scaled_joint.gltf"), "", scaled},
        {"scaled, with the linear envelope (which keeps scaling)", Fixture("scaled_joint.gltf"), "--method lbs", ""},
        {"scaled, but not yet at frame 0", Fixture("scaled_joint.gltf"), "--frames 0:0", ""},
        {"frames past the end", Fixture("two_joints.gltf"), "--frames 20:30",
         "vorlane: warning: frames 25..30 are past the end of animation 'turn_90', which ends at frame 24 (1 s at 24 fps); "
         "they hold its last pose\n"},
        {"within the animation", Fixture("two_joints.gltf"), "--frames 0:24", ""},
        // The joint passes 180° between frames 24 and 25, where the 50/50 point flips.
        {"flip of the dual quaternion blend", Fixture("full_turn.gltf"), "",
         "vorlane: warning: points jump by far more than their usual motion per frame between frames 24 and 25 "
         "(1 point; imported point 0 of mesh 'two_joint_mesh' moves 1.999, 31 times its usual motion; bone '|"
         "' weighs most on it): the dual quaternion blend flips there"},
        // The box's only bone is keyed to jump back between frames 39 and 40: not a flip.
        {"jump of the animation itself", vorlane_test::TestModel("Collada/box_nested_animation.dae"), "",
         "vorlane: warning: points jump by far more than their usual motion per frame between frames 39 and 40 (|"
         "): the animation itself jumps there (a linear blend of its poses jumps too)\n"},
        {"no flip with the linear envelope", Fixture("full_turn.gltf"), "--method lbs", ""},
    };
    for (const Case& c : cases) {
        const std::string out = scratch + "/out";
        // The rows share one output path, so each starts without the frames of the row before.
        std::filesystem::remove_all(out);
        const ToolRun run = RunTool("deform " + Quote(c.model) + " " + c.options + " --out " + Quote(out), scratch);
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        if (c.warning.empty()) {
            EXPECT_EQ(run.err.find("warning"), std::string::npos) << c.what << ": " << run.err;
            continue;
        }
        // Counts the word over the whole of standard error, so a second warning of another kind
        // fails the row too.
        EXPECT_EQ(Occurrences(run.err, "warning"), 1u) << c.what << ": " << run.err;
        // Each part is searched for on its own, so the text between them is left open, such as the
        // bone's name in the flip row. A '|' can therefore not be part of an expected text.
        std::stringstream parts(c.warning);
        for (std::string part; std::getline(parts, part, '|');)
            EXPECT_NE(run.err.find(part), std::string::npos) << c.what << ": " << part << " in: " << run.err;
        EXPECT_EQ(run.out.find("warning"), std::string::npos) << c.what;
    }
}
