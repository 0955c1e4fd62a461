// The jump warnings of a comparison, worded as `deform` words them: where the dual quaternion
// blend flips (it jumps and the linear blend of the same poses does not), and where the
// animation itself jumps (the linear blend jumps too).
#pragma once
#include <string>
#include <vector>
#include "cli/run_warnings.h"
#include "compare/method_comparison.h"

namespace vorlane {

// At most two texts for Warn; the points are the welded ones of compare's meshes, each named
// with the bone that weighs most on it by `boneOf` (mesh, welded point).
std::vector<std::string> ComparisonJumpWarnings(const std::vector<ComparedMesh>& meshes, const MethodComparison& c,
                                                const PointBone& boneOf = {});

}  // namespace vorlane
