// SIGINT during a long `vorlane compare`: the run stops, exits as a shell reports an
// interrupted command (128 + 2), and leaves neither the output folder nor its staging behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// Whether `pid` has a handler of its own for SIGINT: the run's guard is in place.
bool CatchesSigint(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1u;
    return false;
}

}  // namespace

TEST(CompareInterrupt, SigintStopsTheRunAndLeavesNothing) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string out = scratch + "/out", model = vorlane_test::TestModel("X/Testwuson.X");
    const pid_t tool = fork();
    ASSERT_GE(tool, 0);
    if (tool == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        // About 960 frames of both methods: far longer than the moment before the signal.
        execl(VORLANE_TOOL_PATH, VORLANE_TOOL_PATH, "compare", model.c_str(), "--out", out.c_str(), "--fps", "1000",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The signal comes once the run has started its frames (before that it would simply end the
    // tool, which has written nothing yet either).
    bool guarded = false;
    for (int tries = 0; tries < 1200 && !guarded; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        guarded = CatchesSigint(tool);
    }
    EXPECT_TRUE(guarded) << "the run never set up its interrupt handling";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(tool, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(tool, &status, 0), tool);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
    EXPECT_FALSE(fs::exists(out));
    for (const auto& entry : fs::directory_iterator(scratch))
        EXPECT_EQ(entry.path().filename().string().find("vorlane"), std::string::npos) << entry.path();
}
