// Run hygiene of `vorlane deform`: a folder holding another run's files is refused unless
// --overwrite; frame names have one width for the whole run; the host's information lines only
// with --verbose; the summary always; a progress line on a terminal only.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include "output_files.h"
#include "test_paths.h"
#include "tool_run.h"

using vorlane_test::Listing;
using vorlane_test::Quote;
using vorlane_test::RunTool;

namespace {
const std::string kSkin = Quote(vorlane_test::Fixture("two_joints.gltf"));
}

TEST(RunHygiene, FolderWithAnotherRunsFilesIsRefusedUnlessOverwrite) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string out = scratch + "/out", to = " --out " + Quote(out);
    ASSERT_EQ(RunTool("deform " + kSkin + to, scratch).status, 0);
    { std::ofstream(out + "/notes.txt") << "the rigger's own file\n"; }
    const std::string firstFrame = vorlane_test::ReadFile(out + "/frame_0000.obj");
    ASSERT_EQ(Listing(out).size(), 26u);  // 25 frames and the notes

    for (const char* format : {"obj", "glb"}) {
        const auto again = RunTool("deform " + kSkin + to + " --frames 0:2 --method lbs --format " + format, scratch);
        EXPECT_EQ(again.status, 1) << format;
        EXPECT_NE(again.err.find(out + " already holds 25 files of another run (frame_0000.obj, frame_0001.obj, frame_0002.obj, ...)"),
                  std::string::npos) << again.err;
        EXPECT_NE(again.err.find("--overwrite"), std::string::npos) << again.err;
        EXPECT_EQ(Listing(out).size(), 26u) << format;
        EXPECT_EQ(vorlane_test::ReadFile(out + "/frame_0000.obj"), firstFrame) << format;
    }

    // --overwrite replaces the other run's files and leaves the rest alone.
    const auto replaced = RunTool("deform " + kSkin + to + " --frames 0:2 --method lbs --overwrite", scratch);
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(Listing(out), (std::vector<std::string>{"frame_0000.obj", "frame_0001.obj", "frame_0002.obj", "notes.txt"}));
    const auto glb = RunTool("deform " + kSkin + to + " --format glb --overwrite", scratch);
    EXPECT_EQ(glb.status, 0) << glb.err;
    EXPECT_EQ(Listing(out), (std::vector<std::string>{"notes.txt", "two_joints.glb"}));
    // An empty folder, or one of other files only, is no other run.
    std::filesystem::create_directories(scratch + "/empty");
    EXPECT_EQ(RunTool("deform " + kSkin + " --out " + Quote(scratch + "/empty") + " --frames 1", scratch).status, 0);
}

TEST(RunHygiene, FrameNamesHaveOneWidthForTheWholeRun) {
    const std::string scratch = vorlane_test::ScratchDir();
    const struct {
        const char* frames;
        std::vector<std::string> names;
    } cases[] = {
        {"7:9", {"frame_0007.obj", "frame_0008.obj", "frame_0009.obj"}},
        {"9999:10001", {"frame_09999.obj", "frame_10000.obj", "frame_10001.obj"}},
    };
    for (const auto& c : cases) {
        const std::string out = scratch + "/" + c.frames;
        const auto r = RunTool("deform " + kSkin + " --out " + Quote(out) + " --frames " + c.frames, scratch);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Listing(out), c.names);
    }
}

TEST(RunHygiene, InformationLinesOnlyWithVerboseAndTheSummaryAlways) {
    const std::string scratch = vorlane_test::ScratchDir();
    const auto quiet = RunTool("deform " + kSkin + " --out " + Quote(scratch + "/a"), scratch);
    const auto verbose = RunTool("deform " + kSkin + " --out " + Quote(scratch + "/b") + " --verbose", scratch);
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_NE(verbose.err.find("host info: Vorlane v1.0"), std::string::npos) << verbose.err;
    for (const auto* r : {&quiet, &verbose}) {
        EXPECT_NE(r->out.find("deformed 25 frames (0..24 at 24 fps) of 1 skinned mesh, 4 points (welded from 4)"), std::string::npos)
            << r->out;
        EXPECT_NE(r->out.find("frame_0024.obj"), std::string::npos) << r->out;
    }
    const auto version = RunTool("--version", scratch);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("vorlane ", 0), 0u) << version.out;
}

// The progress line's threshold for the tool runs of one scope: set, so that "a run longer
// than it" does not hang on the machine's speed.
namespace {
struct ProgressAfter {
    explicit ProgressAfter(const char* seconds) { setenv("VORLANE_TEST_PROGRESS_AFTER", seconds, 1); }
    ~ProgressAfter() { unsetenv("VORLANE_TEST_PROGRESS_AFTER"); }
};
}  // namespace

TEST(RunHygiene, ProgressLineOnATerminalOnlyForRunsOverTheThreshold) {
    if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "no script(1) to give the tool a terminal";
    const std::string scratch = vorlane_test::ScratchDir();
    // script(1) runs the tool on a pseudo-terminal and copies what it shows into the file.
    auto onTerminal = [&](const std::string& out) {
        const std::string shown = scratch + "/terminal.txt";
        const std::string command = "script -q -e -c " + Quote(Quote(VORLANE_TOOL_PATH) + " deform " + kSkin + " --out " +
                                    Quote(scratch + "/" + out)) + " /dev/null >" + Quote(shown) + " 2>&1 </dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << vorlane_test::ReadFile(shown);
        return vorlane_test::ReadFile(shown);
    };
    {
        const ProgressAfter atOnce("0");
        const std::string longRun = onTerminal("long");
        EXPECT_NE(longRun.find("\rframe 1/25 (4 %)"), std::string::npos) << longRun;
        EXPECT_NE(longRun.find("\rframe 25/25 (100 %)\r\n"), std::string::npos) << longRun;  // the summary on a line of its own
        EXPECT_NE(longRun.find("deformed 25 frames"), std::string::npos) << longRun;
        // Not on a terminal: no progress line, however long the run.
        const auto piped = RunTool("deform " + kSkin + " --out " + Quote(scratch + "/piped"), scratch);
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(piped.err.find("\rframe"), std::string::npos) << piped.err;
    }
    const ProgressAfter anHour("3600");
    const std::string shortRun = onTerminal("short");
    EXPECT_EQ(shortRun.find("\rframe"), std::string::npos) << shortRun;
    EXPECT_NE(shortRun.find("deformed 25 frames"), std::string::npos) << shortRun;
}
