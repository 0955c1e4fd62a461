// The animation options and `info`'s listing through the built program: --anim by name and by
// index, --anim-file on an MD5 model, unresolved bones, and the refusal of a huge default range.
#include <gtest/gtest.h>
#include <filesystem>
#include "io/import_model.h"
#include "obj_reader.h"
#include "session_helpers.h"
#include "test_paths.h"
#include "tool_run.h"

using vorlane_test::Quote;
using vorlane_test::RunTool;
using vorlane_test::ToolRun;

namespace {

// Runs the built program on model files and checks its exit status, its printed text and the
// frames it writes. Has returns an empty string when the text is found and otherwise a message
// with the full output, so comparing its result with "" shows on failure what was printed. Poses
// are compared point by point through MaxDistance, against a session run in this process or
// against the model's rest points. Each run that is expected to be refused also has its output
// folder checked, which must not exist afterwards.
std::string Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos ? "" : "missing '" + part + "' in:\n" + text;
}

// Largest distance between points of equal index. Surplus points of the longer list are ignored
// and an empty list gives 0, so a caller that depends on equal counts has to check them itself, as
// the MD5 test does.
double MaxDistance(const std::vector<vorlane::Vec3>& a, const std::vector<vorlane::Vec3>& b) {
    double d = 0.0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) d = std::max(d, vorlane_test::Distance(a[i], b[i]));
    return d;
}

}  // namespace

TEST(AnimationOptions, AnimByNameOrIndexChoosesItsPosesAndItsRange) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string model = vorlane_test::TestModel("X/Testwuson.X");  // Wuson_Run, Wuson_Walk, Wuson_Bind

    // Frame 10 of each animation, evaluated in this process for comparison.
    const vorlane::Model imported = vorlane::ImportModel(model);
    ASSERT_EQ(imported.animations.size(), 3u);
    std::vector<std::vector<vorlane::Vec3>> poses;
    for (const vorlane::Animation& anim : imported.animations) {
        vorlane_test::QuietRelay relay;
        vorlane::DeformSession session(imported, vorlane_test::Methods(vorlane::Method::Dqs), VORLANE_PLUGIN_PATH, relay.relay);
        session.Key(vorlane::AnimationPoses(imported, session.Binding(), anim, 24.0, 10, 10));
        poses.push_back(session.Evaluate(10).at(0));
    }
    const double size = vorlane_test::Size(poses[0]);
    ASSERT_GT(MaxDistance(poses[0], poses[1]), 1e-3 * size);
    ASSERT_GT(MaxDistance(poses[1], poses[2]), 1e-3 * size);

    struct Case {
        std::string option;
        size_t animation;
    };
    const Case cases[] = {{"", 0}, {"--anim Wuson_Run", 0}, {"--anim Wuson_Walk", 1}, {"--anim 1", 1}, {"--anim 2", 2}};
    for (size_t c = 0; c < std::size(cases); ++c) {
        const std::string out = scratch + "/" + std::to_string(c);
        const ToolRun run = RunTool("deform " + Quote(model) + " " + cases[c].option + " --frames 10:10 --space local --no-weld --out " + Quote(out), scratch);
        ASSERT_EQ(run.status, 0) << cases[c].option << ": " << run.err;
        const auto frame = vorlane_test::ReadObj(out + "/frame_0010.obj");
        ASSERT_EQ(frame.size(), 1u);
        EXPECT_LT(MaxDistance(frame[0].points, poses[cases[c].animation]), 1e-12 * size) << cases[c].option;
    }
    // Without --frames the chosen animation gives the range: Wuson_Bind has one frame.
    const ToolRun bind = RunTool("deform " + Quote(model) + " --anim Wuson_Bind --out " + Quote(scratch + "/bind"), scratch);
    ASSERT_EQ(bind.status, 0) << bind.err;
    EXPECT_EQ(Has(bind.out, "deformed 1 frame (0..0 at 24 fps)"), "");

    const ToolRun unknown = RunTool("deform " + Quote(model) + " --anim Jump --out " + Quote(scratch + "/none"), scratch);
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(Has(unknown.err, "no animation 'Jump' (by name or index); the model has [0] 'Wuson_Run', [1] 'Wuson_Walk', "
                               "[2] 'Wuson_Bind'"), "");
    EXPECT_FALSE(std::filesystem::exists(scratch + "/none"));
}

TEST(AnimationOptions, InfoListsEveryAnimationItsBonesAndScaleKeys) {
    const std::string scratch = vorlane_test::ScratchDir();
    const ToolRun wuson = RunTool("info " + Quote(vorlane_test::TestModel("X/Testwuson.X")) + " --fps 30", scratch);
    ASSERT_EQ(wuson.status, 0) << wuson.err;
    for (const char* line : {"animations: 3 (frames at 30 fps)",
                             "  [0] 'Wuson_Run': 0.9667 s (4640 ticks at 4800 ticks/s), 30 frames (0..29), 39 animated nodes",
                             "  [1] 'Wuson_Walk': 3.6 s (17280 ticks at 4800 ticks/s), 109 frames (0..108), 39 animated nodes",
                             "  [2] 'Wuson_Bind': 0 s (0 ticks at 4800 ticks/s), 1 frame (0..0), 39 animated nodes",
                             "scale keys on 37 bones, all of them 1 (no scaling)", "bones: 37\n", "  'Tail02' (parent 'Tail01')\n"})
        EXPECT_EQ(Has(wuson.out, line), "");

    const ToolRun scaled = RunTool("info " + Quote(vorlane_test::Fixture("scaled_joint.gltf")), scratch);
    ASSERT_EQ(scaled.status, 0) << scaled.err;
    EXPECT_EQ(Has(scaled.out, "  'grow' (parent 'rest')\n"), "");
    EXPECT_EQ(Has(scaled.out, "      scale keys on 1 bone; away from 1 on 1: 'grow' (1 to 2)\n"), "");

    // One of a thing is said in the singular.
    const ToolRun quad = RunTool("info " + Quote(vorlane_test::Fixture("z_up_quad.dae")), scratch);
    ASSERT_EQ(quad.status, 0) << quad.err;
    EXPECT_EQ(Has(quad.out, "  'quad': 4 points, 1 face, not skinned\n"), "");
    const ToolRun turn = RunTool("info " + Quote(vorlane_test::Fixture("two_joints.glb")), scratch);
    ASSERT_EQ(turn.status, 0) << turn.err;
    EXPECT_EQ(Has(turn.out, "25 frames (0..24), 1 animated node\n"), "");
}

TEST(AnimationOptions, AnimFileDrivesAnMd5Model) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string model = vorlane_test::TestModel("MD5/SimpleCube.md5mesh");
    const std::string anim = vorlane_test::Fixture("simple_cube_lift.md5anim");

    const ToolRun info = RunTool("info " + Quote(model) + " --anim-file " + Quote(anim), scratch);
    ASSERT_EQ(info.status, 0) << info.err;
    // 24 ticks at 24 ticks/s last 1 s, and both ends count, which makes 25 frames at 24 fps.
    EXPECT_EQ(Has(info.out, "animations: 1 (frames at 24 fps)\n  [0] 'animation0': 1 s (24 ticks at 24 ticks/s), 25 frames (0..24)"), "");

    const std::string out = scratch + "/out";
    const ToolRun run = RunTool("deform " + Quote(model) + " --anim-file " + Quote(anim) + " --space local --no-weld --out " + Quote(out), scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Has(run.out, "deformed 25 frames (0..24 at 24 fps)"), "");
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
    // Frame 0 is the bind pose; by frame 24 the top joint has lifted the whole cube by 10 along z.
    const std::vector<vorlane::Vec3> rest = vorlane::ImportModel(model).meshes.at(0).points;
    const auto first = vorlane_test::ReadObj(out + "/frame_0000.obj").at(0).points;
    const auto last = vorlane_test::ReadObj(out + "/frame_0024.obj").at(0).points;
    ASSERT_EQ(first.size(), rest.size());
    ASSERT_EQ(last.size(), rest.size());
    EXPECT_LT(MaxDistance(first, rest), 1e-4);  // the fixture's joints are given to 10 digits
    for (size_t p = 0; p < rest.size(); ++p) {
        // Both frames come from the same rounded joints, so that error cancels in the difference
        // and a far tighter bound than the 1e-4 above can hold.
        const vorlane::Vec3 moved = last[p] - first[p];
        EXPECT_NEAR(moved.x, 0.0, 1e-9);
        EXPECT_NEAR(moved.y, 0.0, 1e-9);
        EXPECT_NEAR(moved.z, 10.0, 1e-9);
    }

    // The model serves as its own animation file: it can be read but holds no animation. The
    // refused runs get folders of their own, because the good run has already created the first
    // one.
    const ToolRun noAnim = RunTool("deform " + Quote(model) + " --anim-file " + Quote(model) + " --out " + Quote(out + "2"), scratch);
    EXPECT_EQ(noAnim.status, 1);
    EXPECT_EQ(Has(noAnim.err, "SimpleCube.md5mesh: the file holds no animation"), "");
    // This file does hold an animation, but the node it keys, 'turn', is not in the cube. Such a
    // run is refused rather than written out as a model that never moves.
    const ToolRun foreign = RunTool("deform " + Quote(model) + " --anim-file " + Quote(vorlane_test::Fixture("two_joints.gltf")) +
                                        " --out " + Quote(out + "3"), scratch);
    EXPECT_EQ(foreign.status, 1);
    EXPECT_EQ(Has(foreign.err, "two_joints.gltf: its animation drives no node of " + model + " (it keys 'turn')"), "");
    EXPECT_FALSE(std::filesystem::exists(out + "2"));
    EXPECT_FALSE(std::filesystem::exists(out + "3"));
}

TEST(AnimationOptions, UnresolvedBonesAreListedAndHeldAtRestOnRequest) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string model = Quote(vorlane_test::TestModel("X/anim_test.x"));
    const ToolRun info = RunTool("info " + model, scratch);
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(Has(info.out, "  'joint3' (unresolved: names no node of the model)\n"), "");
    EXPECT_EQ(Has(info.out, "unresolved bones: 2 ('joint3' of mesh 'pCylinder1', 'joint4' of mesh 'pCylinder1')"), "");
    EXPECT_EQ(Has(info.out, "[0] 'cylinder_test': 1 s"), "");

    const std::string out = scratch + "/out";
    const ToolRun refused = RunTool("deform " + model + " --out " + Quote(out), scratch);
    EXPECT_EQ(refused.status, 1);
    // The message names the first unresolved bone and counts the rest; joint3 and one more make
    // the two that info listed.
    EXPECT_EQ(Has(refused.err, "anim_test.x: mesh 'pCylinder1': bone 'joint3' names no node of the model (and 1 more "
                               "bone); --unresolved-bones rest holds such bones at their bind pose\n"), "");
    // The refused run must leave no folder, and the next run then writes to this same path.
    EXPECT_FALSE(std::filesystem::exists(out));

    // With the option given, the same model is accepted and the whole default range is written.
    const ToolRun held = RunTool("deform " + model + " --unresolved-bones rest --out " + Quote(out), scratch);
    ASSERT_EQ(held.status, 0) << held.err;
    EXPECT_EQ(Has(held.out, "deformed 25 frames (0..24 at 24 fps) of 1 skinned mesh, "), "");
    EXPECT_EQ(Has(held.out, ", 4 deformers"), "");
}

TEST(AnimationOptions, AHugeDefaultRangeIsRefusedAndInfoSaysSo) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string model = Quote(vorlane_test::Fixture("far_key.gltf"));  // a second key at 1e7 s
    // 1e7 s at 24 fps is 240000000 intervals, and one more for the frame at the start.
    const std::string claim = "animation 'turn_anim' claims to last 1e+07 s, 240000001 frames at 24 fps";
    const std::string out = scratch + "/out";
    const ToolRun refused = RunTool("deform " + model + " --out " + Quote(out), scratch);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(Has(refused.err, "vorlane: " + claim), "");
    EXPECT_EQ(Has(refused.err, "give the frames to deform with --frames A:B"), "");
    EXPECT_FALSE(std::filesystem::exists(out));

    // An explicit range takes the place of the claimed length, so the same file now works. Both
    // ends of 0:2 are included, which gives three frames.
    const ToolRun chosen = RunTool("deform " + model + " --frames 0:2 --out " + Quote(out), scratch);
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(Has(chosen.out, "deformed 3 frames"), "");

    // The same claim is no error for info, which prints it and still exits with 0.
    const ToolRun info = RunTool("info " + model, scratch);
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(Has(info.out, claim), "");
}
