/*
 * Turns the per-mesh jump lists of a finished comparison into warning texts. Joined folds each
 * method's list into one entry per frame, numbering the points as if the meshes' point lists were
 * laid end to end. Dual quaternion jumps at frames where the linear blend jumps too are then taken
 * out, and JumpWarning words the two remaining lists.
 */
#include "compare/compare_warnings.h"
#include <algorithm>
#include "cli/run_warnings.h"

namespace vorlane {
namespace {

// Per step, the meshes' jumps as one over their points one mesh after the other: the points
// added up, the worst of them kept.
std::vector<FrameJump> Joined(const std::vector<MeshJump>& jumps, const std::vector<std::size_t>& offsets) {
    std::vector<FrameJump> out;
    for (const MeshJump& j : jumps) {
        FrameJump step = j.jump;
        // With meshes of 8 and 5 points the offsets are 0 and 8, so point 3 of the second mesh
        // becomes 11.
        step.worstPoint += offsets[j.mesh];
        auto same = std::find_if(out.begin(), out.end(), [&](const FrameJump& o) { return o.toFrame == step.toFrame; });
        if (same == out.end()) {
            out.push_back(step);
            continue;
        }
        // Added up before the assignment below, which overwrites the kept entry's count as well.
        const std::size_t points = same->points + step.points;
        if (step.worstRatio > same->worstRatio) *same = step;
        same->points = points;
    }
    std::sort(out.begin(), out.end(), [](const FrameJump& a, const FrameJump& b) { return a.toFrame < b.toFrame; });
    return out;
}

}  // namespace

std::vector<std::string> ComparisonJumpWarnings(const std::vector<ComparedMesh>& meshes, const MethodComparison& c,
                                                const PointBone& boneOf) {
    std::vector<std::string> names;
    std::vector<std::size_t> counts, offsets;
    for (const ComparedMesh& m : meshes) {
        offsets.push_back(offsets.empty() ? 0 : offsets.back() + counts.back());
        names.push_back(m.name);
        counts.push_back(m.bindPoints->size());
    }
    const std::vector<FrameJump> lbs = Joined(c.lbsJumps, offsets), dqs = Joined(c.dqsJumps, offsets);
    std::vector<FrameJump> flips;
    // The match is by arrival frame alone, over all meshes together.
    for (const FrameJump& j : dqs)
        if (std::none_of(lbs.begin(), lbs.end(), [&](const FrameJump& l) { return l.toFrame == j.toFrame; })) flips.push_back(j);
    std::vector<std::string> out;
    out.push_back(JumpWarning(flips, names, counts,
                              "the dual quaternion blend flips there, where a point's deformers turn more than 180 degrees "
                              "apart",
                              "welded point", boneOf));
    out.push_back(JumpWarning(lbs, names, counts,
                              "the animation itself jumps there (the linear blend of its poses jumps too)", "welded point", boneOf));
    // An empty text stands for no warning, so it is dropped from the list.
    out.erase(std::remove(out.begin(), out.end(), std::string()), out.end());
    return out;
}

}  // namespace vorlane
