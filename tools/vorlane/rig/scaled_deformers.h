// Deformers that an animation scales (or shears): VorlaneOp keeps only the rotation and the
// translation of each deformer's motion from its bind pose, so the user must be told.
#pragma once
#include <vector>
#include "rig/run_poses.h"
#include "rig/skin_binding.h"

namespace vorlane {

// A deformer counts when, at some frame of `poses`, its motion
// M = bind world⁻¹ · world is not rigid: the rows of M's 3×3 block are not orthonormal to
// within 1e-3 (a scaling of about 0.05 % or more). A scaling the bind pose shares is no motion
// and does not count. Gives the deformers' indices in SkinBinding::deformers.
std::vector<int> ScaledDeformers(const SkinBinding& binding, const RunPoses& poses);

// True when the 3×3 block of `m` is a rotation (or a mirror) to within `tolerance`.
bool IsRigid(const Mat4& m, double tolerance = 1e-3);

}  // namespace vorlane
