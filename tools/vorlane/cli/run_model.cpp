/*
 * Loads what a run works on and words what did not fit: the model is imported, rid of its short
 * faces and then given the animations of a second file, if one is named. RunInputsOf lists the
 * files read, and UnmatchedChannelsWarning reports the channels that found no node.
 */
#include "cli/run_model.h"
#include "io/import_model.h"
#include "rig/attached_animation.h"
#include "rig/short_faces.h"
#include "session/plugin_host.h"

namespace vorlane {

RunModel ImportRunModel(const Arguments& args, std::ostream& messages) {
    const ImportLimits limits{0, args.importTimeout, &messages, args.verbose};
    RunModel run{ImportModel(args.model, limits), {}, {}};
    run.shortFaces = DropShortFaces(run.model);
    if (!args.animFile.empty()) run.unmatchedChannels = AttachAnimations(run.model, ImportModel(args.animFile, limits));
    return run;
}

std::vector<RunInput> RunInputsOf(const Arguments& args) {
    std::vector<RunInput> inputs{{"the model", args.model}, {"the plug-in", LocatePlugin(args.plugin)}};
    if (!args.animFile.empty()) inputs.push_back({"the animation file (--anim-file)", args.animFile});
    return inputs;
}

std::string UnmatchedChannelsWarning(const RunModel& run) {
    // The empty case must end here, since front() below needs an entry.
    if (run.unmatchedChannels.empty()) return {};
    const size_t n = run.unmatchedChannels.size();
    return "the animation file keys " + std::to_string(n) + " node" + (n == 1 ? "" : "s") + " that " + run.model.path +
           " lacks, e.g. '" + run.unmatchedChannels.front() + "'; " + (n == 1 ? "it is" : "they are") + " left out";
}

}  // namespace vorlane
