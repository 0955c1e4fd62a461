// The staging of a run's files: what another run does to the output folder meanwhile.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "tool_error.h"
#include "io/output_dir.h"
#include "io/staged_output.h"
#include "test_paths.h"

namespace fs = std::filesystem;

// The other run is played by hand: the folder does not exist when the output is constructed and
// appears, with a frame in it, before the commit. Nothing is there to refuse at the start, so the
// clash can only come to light in Commit.
TEST(StagedOutput, FramesOfAnotherRunThatArriveMeanwhileAreNotMixedWithThisRun) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string dir = scratch + "/out";
    std::string staging;
    {
        vorlane::StagedOutput output(dir, false);
        // Kept as a copy because the check that the staging folder is gone runs after the output's
        // scope has ended.
        staging = output.StagingDir();
        // The unnamed stream closes at the end of the statement, so the file is complete on disk
        // before Commit.
        std::ofstream(output.Path("frame_0000.obj")) << "this run\n";
        // A second run into the same new folder commits first.
        fs::create_directory(dir);
        std::ofstream(dir + "/frame_0030.obj") << "other run\n";
        try {
            output.Commit();
            ADD_FAILURE() << "the commit mixed two runs";
        } catch (const vorlane::ToolError& e) {
            EXPECT_NE(std::string(e.what()).find("received 1 file of another run (frame_0030.obj) while this one ran"),
                      std::string::npos) << e.what();
        }
    }
    // The refused commit must leave the other run's frame in place and add none of its own, so
    // frame_0000.obj may not appear here.
    EXPECT_EQ(vorlane::RunFilesIn(dir), std::vector<std::string>{"frame_0030.obj"});
    EXPECT_FALSE(fs::exists(staging));
}

TEST(StagedOutput, OverwriteReplacesWhatAnotherRunLeft) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string dir = scratch + "/out";
    vorlane::StagedOutput output(dir, true);
    std::ofstream(output.Path("frame_0000.obj")) << "this run\n";
    fs::create_directory(dir);
    std::ofstream(dir + "/frame_0030.obj") << "other run\n";
    output.Commit();
    // frame_0030.obj has no counterpart in this run, so its absence shows that overwriting removes
    // the other run's files and does not just write over equal names.
    EXPECT_EQ(vorlane::RunFilesIn(dir), std::vector<std::string>{"frame_0000.obj"});
}

// A run that writes folders whole (the demo's lbs/ and dqs/): the earlier folder is replaced,
// and with it only run files; anything else in it makes the run refuse before it writes.
TEST(StagedOutput, AFolderOfTheRunReplacesTheEarlierOneWholeAndOnlyRunFiles) {
    const std::string dir = vorlane_test::ScratchDir() + "/out";
    fs::create_directories(dir + "/lbs");
    std::ofstream(dir + "/lbs/frame_0000.obj") << "earlier\n";
    // Frame 7 is not written again below: if it vanishes, the folder was replaced whole and not
    // merged.
    std::ofstream(dir + "/lbs/frame_0007.obj") << "earlier\n";
    try {
        // The fourth argument names the folder written whole. The constructor itself must throw,
        // before a path is asked for.
        vorlane::StagedOutput refused(dir, false, {}, {"lbs"});
        ADD_FAILURE() << "an earlier run's folder was taken without --overwrite";
    } catch (const vorlane::ToolError& e) {
        EXPECT_NE(std::string(e.what()).find("already holds 2 files of another run (lbs/frame_0000.obj, lbs/frame_0007.obj)"),
                  std::string::npos) << e.what();
    }
    {
        vorlane::StagedOutput output(dir, true, {}, {"lbs"});
        std::ofstream(output.Path("lbs/frame_0000.obj")) << "this run\n";
        output.Commit();
    }
    EXPECT_EQ(vorlane::RunFilesIn(dir + "/lbs"), std::vector<std::string>{"frame_0000.obj"});
    // Both runs wrote a frame_0000.obj, so only its content tells which one is left.
    std::ifstream in(dir + "/lbs/frame_0000.obj");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "this run");

    std::ofstream(dir + "/lbs/notes.txt") << "the user's\n";
    // Without overwrite, frame_0000.obj alone would be reason to refuse, yet the message must
    // still name notes.txt; with overwrite, notes.txt is the only obstacle.
    for (bool overwrite : {false, true}) {
        try {
            vorlane::StagedOutput refused(dir, overwrite, {}, {"lbs"});
            ADD_FAILURE() << "a folder holding the user's file would have been replaced";
        } catch (const vorlane::ToolError& e) {
            EXPECT_NE(std::string(e.what()).find("lbs holds 1 entry that no run writes (notes.txt)"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_TRUE(fs::exists(dir + "/lbs/notes.txt"));
    std::vector<std::string> left;
    // Lists the scratch folder, the parent of the output folder, after one commit and three
    // refused constructions.
    for (const auto& e : fs::directory_iterator(fs::path(dir).parent_path())) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"out"});  // no staging folder stays behind
}
