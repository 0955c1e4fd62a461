// Node poses: the world transform of every node of a model, at rest or at a time of an animation.
#pragma once
#include <vector>
#include "rig/model.h"

namespace vorlane {

// World transforms (node local · parent's world) from the nodes' rest transforms.
std::vector<Mat4> RestGlobals(const Model& model);
// World transforms with the animated nodes' local transforms sampled at `seconds`: position
// and scaling linear, rotation a shortest-path slerp between keys, the end keys held outside.
std::vector<Mat4> AnimatedGlobals(const Model& model, const Animation& animation, double seconds);

}  // namespace vorlane
