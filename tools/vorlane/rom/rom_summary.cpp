/*
 * Picks each joint's outstanding frames in one pass over the poses, in whatever order their joints
 * come.
 */
#include "rom/rom_summary.h"

namespace vorlane {

std::vector<RomJointSummary> SummarizeJoints(size_t joints, const std::vector<RomPose>& poses,
                                             const MethodComparison& c) {
    std::vector<RomJointSummary> out(joints);
    std::vector<bool> seen(joints, false);
    for (size_t f = 0; f < poses.size(); ++f) {
        const auto j = static_cast<size_t>(poses[f].joint);
        RomJointSummary& s = out[j];
        if (!seen[j]) {
            // The joint's own first pose is the starting candidate; the initial zeros could point
            // at another joint's pose.
            s = {f, f, f};
            seen[j] = true;
            continue;
        }
        // Strict comparisons keep the earlier frame on a tie, and NaN volumes compare false, which
        // leaves the first pose in place.
        if (LargestDistance(c, f) > LargestDistance(c, s.worst)) s.worst = f;
        if (ClosedVolume(c, f, false) < ClosedVolume(c, s.leastLbs, false)) s.leastLbs = f;
        if (ClosedVolume(c, f, true) < ClosedVolume(c, s.leastDqs, true)) s.leastDqs = f;
    }
    return out;
}

}  // namespace vorlane
