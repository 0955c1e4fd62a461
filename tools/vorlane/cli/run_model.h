// The model a run works on: MODEL as imported, with the animations of --anim-file if given.
#pragma once
#include <string>
#include <vector>
#include "cli/arguments.h"
#include "rig/model.h"

namespace vorlane {

struct RunModel {
    Model model;
    std::vector<std::string> unmatchedChannels;  // nodes the --anim-file keys that the model lacks
};

// Both files are read through the forked import. Throws ToolError.
RunModel ImportRunModel(const Arguments& args);

// "the animation file keys N nodes that MODEL lacks, e.g. 'x'"; empty when there are none.
std::string UnmatchedChannelsWarning(const RunModel& run);

}  // namespace vorlane
