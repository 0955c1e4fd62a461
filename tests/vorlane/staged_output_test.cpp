// The staging of a run's files: what another run does to the output folder meanwhile.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "tool_error.h"
#include "io/output_dir.h"
#include "io/staged_output.h"
#include "test_paths.h"

namespace fs = std::filesystem;

// Both tests stage one frame through StagedOutput and then plant another run's frame in the
// destination before Commit, as if that run had finished first. The constructor's flag decides the
// outcome: with false the commit throws a ToolError and the other frame stays alone in the folder,
// with true the folder ends up holding this run's frame only.
TEST(StagedOutput, FramesOfAnotherRunThatArriveMeanwhileAreNotMixedWithThisRun) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string dir = scratch + "/out";
    std::string staging;
    {
        vorlane::StagedOutput output(dir, false);
        // Copied out because the folder is looked for after the inner block has destroyed
        // `output`: a refused commit must leave no staging folder behind.
        staging = output.StagingDir();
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
    EXPECT_EQ(vorlane::RunFilesIn(dir), std::vector<std::string>{"frame_0000.obj"});
}
