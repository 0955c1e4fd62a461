// Which of a model's animations a run uses: the first unless one is asked for by name or index.
#pragma once
#include <string>
#include "rig/model.h"

namespace vorlane {

// `choice` empty: the first animation. Otherwise an animation of that exact name, else (for a
// whole number) the animation at that index. Throws ToolError naming what the model has when
// nothing matches, or when the model has no animation.
const Animation& ChooseAnimation(const Model& model, const std::string& choice);

// "[0] 'Walk', [1] 'Run'": the animations as `info` numbers them.
std::string ListAnimations(const Model& model);

}  // namespace vorlane
