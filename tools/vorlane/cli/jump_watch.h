// Watching a deform run for points that jump, and telling a flip of the dual quaternion blend
// from a jump of the animation itself: the same frames also go through the tool's own linear
// blend, which never flips, so a step where that jumps too is the animation's. A run of the
// linear envelope is that blend already: its jumps are the animation's without a second one.
#pragma once
#include <optional>
#include <ostream>
#include <vector>
#include "cli/arguments.h"
#include "rig/bound_pose.h"
#include "rig/jump_detector.h"
#include "rig/linear_blend.h"
#include "rig/model.h"
#include "rig/skin_binding.h"

namespace vorlane {

class JumpWatch {
public:
    JumpWatch(const Model& model, const SkinBinding& binding, const Animation& animation, double fps, Method method);
    // The points of every envelope at `frame`, as DeformSession::Evaluate gives them, and the
    // frame's pose.
    void Add(int frame, const std::vector<std::vector<Vec3>>& deformed, const BoundPose& pose);
    // At most two warnings: the steps where the blend flipped, and those where the animation jumps.
    void Warn(std::ostream& err);

private:
    const Model& m_model;
    const SkinBinding& m_binding;
    const Animation& m_animation;
    std::optional<LinearBlend> m_linear;  // Dqs runs only
    double m_fps;
    JumpDetector m_output, m_reference;
};

}  // namespace vorlane
