// The progress line ends before any later text, also when the run ends by an exception (an
// interrupt) rather than by Break.
#include <gtest/gtest.h>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include "cli/progress.h"

TEST(Progress, AnOpenLineEndsBeforeTheNextMessageHoweverTheRunEnds) {
    setenv(vorlane::kProgressAfterVariable, "0", 1);
    std::ostringstream err;
    try {
        vorlane::Progress progress(err, true);
        progress.Show(1, 4);
        throw std::runtime_error("interrupted by SIGINT");
    } catch (const std::runtime_error& e) {
        err << "vorlane: " << e.what() << "\n";
    }
    EXPECT_EQ(err.str(), "\rframe 1/4 (25 %)\nvorlane: interrupted by SIGINT\n");

    std::ostringstream quiet;
    {
        vorlane::Progress progress(quiet, false);  // not a terminal: no line to end
        progress.Show(1, 4);
    }
    EXPECT_EQ(quiet.str(), "");
    unsetenv(vorlane::kProgressAfterVariable);
}
