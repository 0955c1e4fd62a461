// Bad input to `vorlane compare` gets the message and exit status `vorlane deform` gives it,
// and leaves nothing in the output folder: not the folder itself when the run made it, and
// only what was there before when it existed.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "test_paths.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using vorlane_test::Quote;

namespace {

// Unlike a helper that consumes its file, this leaves it in place, so the same table can be read
// before and after a run and compared byte for byte.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Paths are made relative and then sorted, because directory order is unspecified and two listings
// are compared with ==. Subfolders are listed as well as files, and a folder that can't be opened
// gives an empty list.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
        names.push_back(it->path().lexically_relative(dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(CompareBadInput, SameMessageAndStatusAsDeformAndNothingLeftInTheFolder) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string out = scratch + "/out";
    { std::ofstream(scratch + "/garbage.xyz") << "this is not a model\n"; }
    { std::ofstream(scratch + "/a_file") << "in the way\n"; }
    // A model both commands accept, so the cases built on it fail only for the option or folder
    // they add.
    const std::string skin = Quote(vorlane_test::Fixture("two_joints.gltf"));
    const std::string to = " --out " + Quote(out);

    struct Case {
        const char* what;
        // The command is left out so that the same text can be run under deform and under compare.
        std::string args;  // after the command
        int status;
        const char* message;
    };
    // The case with the hanging import sets a timeout of 0.5 s, which also bounds how long its two
    // runs can hold up the test. Status 2 marks a refused command line and 1 a failure found
    // later, as for deform.
    const Case cases[] = {
        {"missing file", Quote(scratch + "/nothing.gltf") + to, 1, "nothing.gltf: no such file"},
        {"format assimp does not read", Quote(scratch + "/garbage.xyz") + to, 1, "not a model format assimp reads"},
        {"no skinned mesh", Quote(vorlane_test::TestModel("OBJ/box.obj")) + to, 1, "has no skinned mesh"},
        {"no animation", Quote(vorlane_test::TestModel("MD5/SimpleCube.md5mesh")) + to + " --frames 0:3", 1,
         "has no animation"},
        {"bone name that does not resolve", Quote(vorlane_test::TestModel("X/anim_test.x")) + to, 1,
         "bone 'joint3' names no node"},
        {"import that hangs", Quote(vorlane_test::Fixture("hanging.smd")) + to + " --import-timeout 0.5", 1,
         "the import took longer than 0.5 s and was stopped"},
        {"animation it does not have", skin + to + " --anim nosuch", 1, "no animation 'nosuch' (by name or index)"},
        {"bad choice for unresolved bones", skin + to + " --unresolved-bones keep", 2, "bad value 'keep' for --unresolved-bones"},
        {"bad frame range", skin + to + " --frames 5:2", 2, "the last frame comes before the first"},
        {"bad fps", skin + to + " --fps -24", 2, "bad frame rate"},
        {"output folder is a file", skin + " --out " + Quote(scratch + "/a_file"), 1, "it is a file"},
        {"missing plug-in", skin + to + " --plugin " + Quote(scratch + "/none.so"), 1, "none.so: no such file"},
        {"plug-in that is no library", skin + to + " --plugin " + Quote(scratch + "/garbage.xyz"), 1,
         "garbage.xyz: file too short"},
    };
    for (const Case& c : cases) {
        // Both runs are given the same output path. Neither may create it, so the one check at the
        // end of the loop covers the pair, and the second run never meets a folder made by the
        // first.
        const vorlane_test::ToolRun deform = vorlane_test::RunTool("deform " + c.args, scratch);
        const vorlane_test::ToolRun compare = vorlane_test::RunTool("compare " + c.args, scratch);
        EXPECT_EQ(compare.status, c.status) << c.what << ": " << compare.err;
        // Together with the line above this pins deform's status as well, so the two commands
        // can't drift apart or change together unnoticed.
        EXPECT_EQ(compare.status, deform.status) << c.what;
        EXPECT_NE(compare.err.find(c.message), std::string::npos) << c.what << ": " << compare.err;
        EXPECT_NE(deform.err.find(c.message), std::string::npos) << c.what << ": " << deform.err;
        EXPECT_FALSE(fs::exists(out)) << c.what << " left " << ::testing::PrintToString(Entries(out));
    }
    // Where compare's command line differs from deform's: it writes a folder of its own kind,
    // so it needs one named, and it runs both methods.
    const vorlane_test::ToolRun noOut = vorlane_test::RunTool("compare " + skin, scratch);
    // Deform would choose a folder from the model's name here; compare refuses with the status for
    // a bad command line.
    EXPECT_EQ(noOut.status, 2);
    EXPECT_NE(noOut.err.find("'compare' needs --out DIR"), std::string::npos) << noOut.err;
    // The folder is given this time, so --method is the only thing left to refuse.
    const vorlane_test::ToolRun method = vorlane_test::RunTool("compare " + skin + to + " --method lbs", scratch);
    EXPECT_EQ(method.status, 2);
    EXPECT_NE(method.err.find("unknown option --method for 'compare'"), std::string::npos) << method.err;
    EXPECT_FALSE(fs::exists(out));
}

TEST(CompareBadInput, AnEarlierRunIsKeptUnlessOverwrittenAndAFailedRunAddsNothing) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string out = scratch + "/out";
    const std::string skin = Quote(vorlane_test::Fixture("two_joints.gltf"));
    const vorlane_test::ToolRun first = vorlane_test::RunTool("compare " + skin + " --out " + Quote(out), scratch);
    // Everything below needs the files of this first run, so the test stops here if it failed.
    ASSERT_EQ(first.status, 0) << first.err;
    { std::ofstream(out + "/notes.txt") << "the rigger's own file\n"; }
    // The listing is taken after the extra file is added, so the later comparisons also prove that
    // this file is kept.
    const std::vector<std::string> before = Entries(out);
    const std::string csv = ReadAll(out + "/compare.csv");

    const vorlane_test::ToolRun failed = vorlane_test::RunTool(
        "compare " + skin + " --out " + Quote(out) + " --plugin " + Quote(scratch + "/none.so"), scratch);
    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_EQ(Entries(out), before);
    // Entries compares names alone; a table rewritten under the same name would show only in its
    // contents.
    EXPECT_EQ(ReadAll(out + "/compare.csv"), csv);

    const vorlane_test::ToolRun again = vorlane_test::RunTool("compare " + skin + " --out " + Quote(out) + " --frames 0:1", scratch);
    // This command line is valid, so the refusal comes from the files already in the folder.
    // Status 1 and not 2 follows from that: the arguments are fine, the state of the disk is not.
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("give --overwrite to replace them"), std::string::npos) << again.err;
    EXPECT_EQ(Entries(out), before);
    const vorlane_test::ToolRun overwritten =
        vorlane_test::RunTool("compare " + skin + " --out " + Quote(out) + " --frames 0:1 --overwrite", scratch);
    EXPECT_EQ(overwritten.status, 0) << overwritten.err;
    // The new table covers only frames 0 and 1, so equal contents would mean that the old file was
    // left in place.
    EXPECT_NE(ReadAll(out + "/compare.csv"), csv);
    EXPECT_TRUE(fs::exists(out + "/notes.txt")) << "only the runs' own files are replaced";
}
