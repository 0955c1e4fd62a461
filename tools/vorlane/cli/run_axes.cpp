/*
 * Gathers pointers to bind-pose meshes and evenly spaced linear-blend frames, then passes them to
 * ChooseAxes with the user's and the model's up.
 */
#include "cli/run_axes.h"
#include <algorithm>
#include <optional>
#include <vector>

namespace vorlane {

SceneAxes RunAxes(const Arguments& args, const Model& model, const BothMethodsRun& run, std::size_t frames) {
    std::vector<const std::vector<Vec3>*> sample;
    for (const std::vector<Vec3>& mesh : run.bindPoints) sample.push_back(&mesh);
    const std::size_t count = std::min(run.frames.size(), run.lbs.size()), samples = std::min(count, frames);
    for (std::size_t s = 0; s < samples; ++s) {
        // With count 10 and samples 3 this picks 0, 4 and 9; a single sample takes frame 0,
        // avoiding division by zero.
        const std::size_t f = samples > 1 ? s * (count - 1) / (samples - 1) : 0;
        for (const std::vector<Vec3>& mesh : run.lbs[f]) sample.push_back(&mesh);
    }
    const std::optional<Vec3> declared =
        model.declaredUp ? std::optional<Vec3>(model.declaredUp->up) : std::nullopt;
    return ChooseAxes(args.up, declared, sample);
}

}  // namespace vorlane
