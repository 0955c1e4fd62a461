// SIGINT during a long `vorlane compare`: the run stops, exits as a shell reports an
// interrupted command (128 + 2), and leaves neither the output folder nor its staging behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// Reads what the terminal's other side shows until `until` says enough, the side is closed, or
// a generous time has passed (a hang guard); returns all of it.
template <typename Enough>
std::string ReadTerminal(int master, Enough until) {
    std::string shown;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!until(shown) && std::chrono::steady_clock::now() < giveUp) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;  // EIO: the tool's end of the terminal is closed
        shown.append(buffer, static_cast<size_t>(n));
    }
    return shown;
}

}  // namespace

TEST(CompareInterrupt, SigintStopsTheRunAndLeavesNothing) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string out = scratch + "/out", model = vorlane_test::TestModel("X/Testwuson.X");
    // Standard error on a terminal with the progress line from the first frame on: the line
    // says when the run is evaluating frames, under its interrupt handling.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminal = ptsname(master);
    setenv("VORLANE_TEST_PROGRESS_AFTER", "0", 1);
    const pid_t tool = fork();
    if (tool == 0) {
        const int devNull = open("/dev/null", O_WRONLY), err = open(terminal.c_str(), O_WRONLY | O_NOCTTY);
        dup2(devNull, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        close(master);
        // About 960 frames of both methods: the signal comes after the first.
        execl(VORLANE_TOOL_PATH, VORLANE_TOOL_PATH, "compare", model.c_str(), "--out", out.c_str(), "--fps", "1000",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    unsetenv("VORLANE_TEST_PROGRESS_AFTER");
    ASSERT_GE(tool, 0);
    const std::string before = ReadTerminal(master, [](const std::string& s) { return s.find("\rframe 1/") != std::string::npos; });
    EXPECT_NE(before.find("\rframe 1/"), std::string::npos) << "the run never showed a frame: " << before;
    kill(tool, SIGINT);
    // Read on, so that the tool never waits for room on the terminal.
    const std::string after = ReadTerminal(master, [](const std::string&) { return false; });
    close(master);
    int status = 0;
    ASSERT_EQ(waitpid(tool, &status, 0), tool);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT) << before << after;
    EXPECT_NE(after.find("interrupted by SIGINT"), std::string::npos) << after;
    EXPECT_FALSE(fs::exists(out));
    for (const auto& entry : fs::directory_iterator(scratch))
        EXPECT_EQ(entry.path().filename().string().find("vorlane"), std::string::npos) << entry.path();
}
