// Per joint, the poses of a range-of-motion run that stand out: where the methods differ most,
// and where each method keeps the least volume.
#pragma once
#include <cstddef>
#include <vector>
#include "compare/method_comparison.h"
#include "rom/rom_poses.h"

namespace vorlane {

struct RomJointSummary {
    size_t worst = 0;  // index into the run's frames (= poses): the largest distance
    size_t leastLbs = 0, leastDqs = 0;  // the least volume of the closed meshes (when any is closed)
};

// One per joint; `c` compares the frames of `poses`, one frame per pose. A joint without poses
// (no angles) keeps zeros.
std::vector<RomJointSummary> SummarizeJoints(size_t joints, const std::vector<RomPose>& poses,
                                             const MethodComparison& c);

}  // namespace vorlane
