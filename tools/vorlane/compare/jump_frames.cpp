/*
 * Measures each point's step lengths over the run and flags a step that stands out against the
 * same point's median and neighbouring steps; the flags are shared by all points, so a frame is
 * reported once, in ascending order.
 */
#include "compare/jump_frames.h"
#include <algorithm>

namespace vorlane {
namespace {

constexpr double kJumpRatio = 6.0;
constexpr double kSmallestJump = 0.01;  // of the model's size

}  // namespace

std::vector<size_t> JumpFrames(const std::vector<const std::vector<Vec3>*>& frames, double size) {
    std::vector<size_t> jumps;
    if (frames.size() < 2) return jumps;
    const size_t points = frames.front()->size(), steps = frames.size() - 1;
    std::vector<bool> flagged(steps, false);
    std::vector<double> step(steps), sorted(steps);
    for (size_t p = 0; p < points; ++p) {
        for (size_t s = 0; s < steps; ++s) step[s] = Length((*frames[s + 1])[p] - (*frames[s])[p]);
        sorted = step;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(steps / 2), sorted.end());
        const double median = sorted[steps / 2];
        for (size_t s = 0; s < steps; ++s) {
            // The negated comparison skips a NaN step too.
            if (!(step[s] > kSmallestJump * size)) continue;
            double usual = median;
            if (s > 0) usual = std::max(usual, step[s - 1]);
            if (s + 1 < steps) usual = std::max(usual, step[s + 1]);
            // With neighbouring steps of 0.1 and 0.2 and a median of 0.1, a step has to exceed
            // 1.2.
            if (step[s] > kJumpRatio * usual) flagged[s] = true;
        }
    }
    for (size_t s = 0; s < steps; ++s)
        if (flagged[s]) jumps.push_back(s + 1);
    return jumps;
}

}  // namespace vorlane
