// Finding the frames where points leave their path: between two frames a point moves by far
// more than it usually does per frame, as a point does when a dual quaternion blend flips to
// the other side of 180° (or where the animation itself jumps).
//
// The criterion, per point and per step (from one given frame to the next):
//   - its usual motion is the larger of two medians of its step lengths: over up to `window`
//     steps before, and over up to `window` steps after (the step itself left out, so that a
//     jump cannot hide itself; the upper median of an even count). The larger side keeps a
//     point that starts or stops moving from being flagged, as both sides are small only
//     around a jump;
//   - the step is a jump when it is longer than `ratio` times that usual motion and longer than
//     `minFraction` of the points' extent (the diagonal of their bounding box at the first
//     frame), so that points at rest with rounding noise do not count;
//   - a step with fewer than `minNeighbours` steps on its two sides together (a run of a few
//     frames) is not judged, and neither are steps or neighbours that are not finite.
// Medians over a few neighbouring steps follow a motion that speeds up and slows down (a
// swing, a run cycle between idles), and a flip back a frame later does not hide the first.
#pragma once
#include <cstddef>
#include <vector>
#include "rig/vec3.h"

namespace vorlane {

struct JumpCriterion {
    double ratio = 10.0;
    double minFraction = 0.01;
    int window = 4;
    int minNeighbours = 3;
};

// The points that jumped in one step.
struct FrameJump {
    int fromFrame = 0, toFrame = 0;
    std::size_t points = 0;      // how many points jumped
    std::size_t worstPoint = 0;  // the one that jumped furthest beyond its usual motion
    double worstDistance = 0.0;  // its step length
    double worstRatio = 0.0;     // its step over its usual motion (infinite if it was at rest)
};

// Takes the frames one at a time, keeping only the last 2 · window + 1 step lengths per point,
// so a long run needs no more memory than a short one.
class JumpDetector {
public:
    explicit JumpDetector(JumpCriterion criterion = {});
    // Frames in increasing order, every one with the same number of points (else
    // std::invalid_argument). A `held` frame lies past the animation's end, holding its last
    // pose: the step into it is a part of a frame's motion or none, so it is neither judged nor
    // taken as a neighbour's usual motion.
    void Add(int frame, const std::vector<Vec3>& points, bool held = false);
    // The same for a frame of several meshes, their points taken one mesh after the other.
    void Add(int frame, const std::vector<std::vector<Vec3>>& meshes, bool held = false);
    // Judges the steps still waiting for their later neighbours; gives every step with a jump,
    // in frame order, and those found by Add before.
    std::vector<FrameJump> Finish();

private:
    void Judge(std::size_t step, std::size_t lastStep);

    JumpCriterion m_criterion;
    std::size_t m_pointCount = 0;
    double m_minDistance = 0.0;
    std::vector<Vec3> m_previous;
    std::vector<int> m_frames;   // frame of every point array added
    std::vector<float> m_steps;  // per point, a ring of the last 2 · window + 1 step lengths
    std::size_t m_stepCount = 0, m_judged = 0;
    std::vector<FrameJump> m_found;
    std::vector<float> m_before, m_after;
    std::vector<Vec3> m_joined;
};

// The same over frames held in memory: frames[k] is frame firstFrame + k.
std::vector<FrameJump> FindJumps(const std::vector<std::vector<Vec3>>& frames, int firstFrame = 0,
                                 JumpCriterion criterion = {});

}  // namespace vorlane
