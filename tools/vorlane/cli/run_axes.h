// The up axis and front of a run's pictures and page, shared by compare and rom.
#pragma once
#include <cstddef>
#include "cli/arguments.h"
#include "compare/both_methods_run.h"
#include "rig/model.h"
#include "view/up_axis.h"

namespace vorlane {

// --up, else the up the model's file declares, else found from the world-space bind pose (where
// a character mostly stands on the ground) and up to `frames` of the run's frames spread evenly
// over it, from first to last.
SceneAxes RunAxes(const Arguments& args, const Model& model, const BothMethodsRun& run, std::size_t frames);

}  // namespace vorlane
