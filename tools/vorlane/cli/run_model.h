// The model a run works on: MODEL as imported, with the animations of --anim-file if given.
#pragma once
#include <ostream>
#include <string>
#include <vector>
#include "cli/arguments.h"
#include "io/staged_output.h"
#include "rig/model.h"

namespace vorlane {

struct RunModel {
    Model model;
    std::vector<std::string> unmatchedChannels;  // nodes the --anim-file keys that the model lacks
    std::vector<std::string> shortFaces;         // a warning per mesh whose lines and points were left out
};

// Both files are read through the forked import; `messages` shows what the importer wrote to
// standard error when it died of a signal, or with --verbose. Throws ToolError.
RunModel ImportRunModel(const Arguments& args, std::ostream& messages);

// The files the run reads, which its output must never replace: the model, the --anim-file
// and the plug-in library.
std::vector<RunInput> RunInputsOf(const Arguments& args);

// "the animation file keys N nodes that MODEL lacks, e.g. 'x'"; empty when there are none.
std::string UnmatchedChannelsWarning(const RunModel& run);

}  // namespace vorlane
