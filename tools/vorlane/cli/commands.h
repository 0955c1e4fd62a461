// The sub-commands of `vorlane`. Each prints its results on `out`, messages on `err`, and
// throws ToolError on failure; RunCli turns that into a message and an exit status.
#pragma once
#include <ostream>
#include <string>
#include <vector>
#include "cli/arguments.h"

namespace vorlane {

struct Console {
    std::ostream& out;
    std::ostream& err;
    bool interactive = false;  // err is a terminal (progress lines are rewritten in place)
};

void RunDeform(const Arguments& args, Console& console);
void RunInfo(const Arguments& args, Console& console);
void RunCompare(const Arguments& args, Console& console);
void RunRom(const Arguments& args, Console& console);

struct DemoRow {
    int frame = 0;
    double twistDegrees = 0.0, bendDegrees = 0.0;
    double lbsVolume = 0.0, lbsRadius = 0.0;  // ratios to the rest shape
    double dqsVolume = 0.0, dqsRadius = 0.0;
};
std::vector<DemoRow> RunDemo(const Arguments& args, Console& console);

// Runs the command line (without the program name); returns the exit status: 0 success,
// 1 failure, 2 a command line it cannot take.
int RunCli(const std::vector<std::string>& args, Console& console);

}  // namespace vorlane
