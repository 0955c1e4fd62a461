/*
 * Samples an animation into one bound pose per frame and serves them by frame number.
 */
#include "rig/run_poses.h"
#include <string>
#include "rig/pose.h"
#include "tool_error.h"

namespace vorlane {

RunPoses::RunPoses(int first, std::vector<BoundPose> poses) : m_first(first), m_poses(std::move(poses)) {}

const BoundPose& RunPoses::At(int frame) const {
    // With first 10 and three poses, frame 12 reads index 2 and frame 13 throws.
    if (frame < m_first || static_cast<std::size_t>(frame - m_first) >= m_poses.size())
        throw ToolError("internal: frame " + std::to_string(frame) + " has no pose");
    return m_poses[static_cast<std::size_t>(frame - m_first)];
}

RunPoses AnimationPoses(const Model& model, const SkinBinding& binding, const Animation& animation, double fps,
                        int first, int last) {
    std::vector<BoundPose> poses;
    // When last is below first, casting the negative span could request a huge reserve.
    if (last >= first) poses.reserve(static_cast<std::size_t>(last - first) + 1);
    for (int f = first; f <= last; ++f) poses.push_back(PoseOf(model, binding, AnimatedGlobals(model, animation, f / fps)));
    return RunPoses(first, std::move(poses));
}

}  // namespace vorlane
