// The poses of a run, one per frame: worked out once (for an animation, its node transforms
// once per frame) and read by every pass over the frames, the host's keys included.
#pragma once
#include <cstddef>
#include <vector>
#include "rig/bound_pose.h"

namespace vorlane {

class RunPoses {
public:
    RunPoses() = default;
    // `poses[k]` is frame first + k's.
    RunPoses(int first, std::vector<BoundPose> poses);

    int First() const { return m_first; }
    int Last() const { return m_first + static_cast<int>(m_poses.size()) - 1; }
    std::size_t Count() const { return m_poses.size(); }
    // Throws ToolError (an internal fault) for a frame outside First()..Last().
    const BoundPose& At(int frame) const;

private:
    int m_first = 0;
    std::vector<BoundPose> m_poses;
};

// Frames first..last of `animation` at `fps` (frame f at f / fps seconds) for `binding`.
RunPoses AnimationPoses(const Model& model, const SkinBinding& binding, const Animation& animation, double fps,
                        int first, int last);

}  // namespace vorlane
