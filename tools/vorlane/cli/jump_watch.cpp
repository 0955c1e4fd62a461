/*
 * Collects the jumps of a run's output and, for dual quaternion runs, of a linear blend of the
 * same poses, then sorts the former by comparing the two.
 */
#include "cli/jump_watch.h"
#include <algorithm>
#include "cli/run_warnings.h"
#include "rig/frame_range.h"

namespace vorlane {

JumpWatch::JumpWatch(const Model& model, const SkinBinding& binding, const Animation& animation, double fps, Method method)
    : m_model(model), m_binding(binding), m_animation(animation), m_fps(fps) {
    if (method == Method::Dqs) m_linear.emplace(model, binding);
}

void JumpWatch::Add(int frame, const std::vector<std::vector<Vec3>>& deformed, const BoundPose& pose) {
    // Both detectors get the same flag and frame numbers, since Warn matches their jumps by frame.
    const bool held = PastTheEnd(m_animation, m_fps, frame);
    m_output.Add(frame, deformed, held);
    if (m_linear) m_reference.Add(frame, m_linear->Points(pose), held);
}

void JumpWatch::Warn(std::ostream& err) {
    const std::vector<FrameJump> output = m_output.Finish(), reference = m_reference.Finish();
    std::vector<FrameJump> flips, animation;
    for (const FrameJump& j : output) {
        // A match needs just the same starting frame, not the same mesh or point. Without a
        // reference every jump counts as the animation's.
        const bool animated = std::any_of(reference.begin(), reference.end(),
                                          [&](const FrameJump& r) { return r.fromFrame == j.fromFrame; });
        (animated || !m_linear ? animation : flips).push_back(j);
    }
    // Qualified because the member Warn hides the free function of that name.
    vorlane::Warn(err, JumpWarning(flips, m_model, m_binding,
                                   "the dual quaternion blend flips there, where a point's deformers turn more than "
                                   "180 degrees apart"));
    vorlane::Warn(err, JumpWarning(animation, m_model, m_binding,
                                   "the animation itself jumps there (a linear blend of its poses jumps too)"));
}

}  // namespace vorlane
