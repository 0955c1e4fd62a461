// Finding the frames where a mesh jumps: one point moving, from one frame to the next, far more
// than it moves just before and after (the 180° flip of dual quaternion blending does this).
#pragma once
#include <vector>
#include "rig/vec3.h"

namespace vorlane {

// `frames` holds one mesh's points at consecutive frames, each the same length. Returns the
// positions i (1 or more) of the frames reached by a jump from frame i - 1: some point's step
// there is more than six times its larger neighbouring step (and than its median step), and
// more than 1 % of `size`, the model's size, so that a still mesh's rounding is no jump.
std::vector<size_t> JumpFrames(const std::vector<const std::vector<Vec3>*>& frames, double size);

}  // namespace vorlane
