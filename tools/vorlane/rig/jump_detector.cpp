/*
 * Flags steps in which points move far beyond their usual motion, from frames streamed one at a
 * time. Add turns each frame after the first into one step length per point, stored in m_steps,
 * and has Judge look at the step whose later neighbours are now complete. Finish judges the steps
 * still waiting, with the neighbours they have. The first frame fixes the point count and the
 * minimum distance for the whole run. Step k leads from m_frames[k] to m_frames[k + 1].
 */
#include "rig/jump_detector.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vorlane {
namespace {

// Points that are not finite are left out of the box. With no finite point the extent is 0, and
// any step longer than 0 then passes the minimum distance.
double Extent(const std::vector<Vec3>& points) {
    bool any = false;
    Vec3 lo, hi;
    for (const Vec3& p : points) {
        if (!IsFinite(p)) continue;
        if (!any) lo = hi = p;
        any = true;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return any ? Length(hi - lo) : 0.0;
}

// 0 for no values: a side without steps does not raise the usual motion.
double UpperMedian(std::vector<float>& values) {
    if (values.empty()) return 0.0;
    // For an even count this is the upper middle value: 3 out of 1, 2, 3, 4. nth_element reorders
    // the vector, so it is given scratch lists and not the rings themselves.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

JumpDetector::JumpDetector(JumpCriterion criterion) : m_criterion(criterion) {
    // Add calls Judge before it records the new frame number. A window of at least 1 ensures that
    // the judged step ends at a frame already in m_frames.
    m_criterion.window = std::max(m_criterion.window, 1);
}

void JumpDetector::Add(int frame, const std::vector<Vec3>& points, bool held) {
    const std::size_t ring = 2 * static_cast<std::size_t>(m_criterion.window) + 1;
    if (m_frames.empty()) {
        m_pointCount = points.size();
        m_minDistance = m_criterion.minFraction * Extent(points);
        m_steps.assign(ring * m_pointCount, std::numeric_limits<float>::quiet_NaN());
    } else {
        if (points.size() != m_pointCount) throw std::invalid_argument("JumpDetector: frames of different point counts");
        // Each point owns `ring` consecutive floats, so a step fills the same slot of every point,
        // `ring` apart. With a window of 4, step 9 overwrites step 0, last needed when step 4 was
        // judged.
        float* step = &m_steps[m_stepCount % ring];
        for (std::size_t i = 0; i < m_pointCount; ++i) {
            // NaN marks a step that is neither judged nor counted as a neighbour.
            const double d = held ? NAN : Length(points[i] - m_previous[i]);
            step[i * ring] = std::isfinite(d) ? static_cast<float>(d) : std::numeric_limits<float>::quiet_NaN();
        }
        ++m_stepCount;
        // A step is judged once the window after it is complete.
        const std::size_t w = static_cast<std::size_t>(m_criterion.window);
        // With a window of 4, the fifth step makes m_stepCount 5, and step 5 - 1 - 4 = 0 is
        // judged.
        if (m_stepCount > w) Judge(m_stepCount - 1 - w, m_stepCount - 1);
    }
    m_frames.push_back(frame);
    m_previous = points;
}

// worstPoint then counts through the joined meshes: after a first mesh of 100 points, 120 is point
// 20 of the second.
void JumpDetector::Add(int frame, const std::vector<std::vector<Vec3>>& meshes, bool held) {
    m_joined.clear();
    for (const std::vector<Vec3>& points : meshes) m_joined.insert(m_joined.end(), points.begin(), points.end());
    Add(frame, m_joined, held);
}

// After ten steps with a window of 4, Add has judged steps 0 to 5, and this judges 6 to 9.
std::vector<FrameJump> JumpDetector::Finish() {
    while (m_judged < m_stepCount) Judge(m_judged, m_stepCount - 1);
    return m_found;
}

void JumpDetector::Judge(std::size_t step, std::size_t lastStep) {
    m_judged = step + 1;
    const std::size_t ring = 2 * static_cast<std::size_t>(m_criterion.window) + 1;
    const std::size_t w = static_cast<std::size_t>(m_criterion.window);
    // The test keeps the unsigned step - w from wrapping around for the first steps.
    const std::size_t from = step >= w ? step - w : 0, to = std::min(step + w, lastStep);
    const std::size_t ownSlot = step % ring, fromSlot = from % ring;
    FrameJump jump;
    jump.fromFrame = m_frames[step];
    jump.toFrame = m_frames[step + 1];
    for (std::size_t i = 0; i < m_pointCount; ++i) {
        const float* steps = &m_steps[i * ring];  // this point's ring of step lengths
        const double s = steps[ownSlot];
        if (!(s > m_minDistance)) continue;  // most points stop here; NaN too
        // A median is no less than its side's lowest step, so a point in steady motion is let
        // go on those two minimums, before any value is kept or sorted.
        float lowestBefore = INFINITY, lowestAfter = INFINITY;
        std::size_t neighbours = 0;
        for (std::size_t k = from, slot = fromSlot; k <= to; ++k, slot = slot + 1 == ring ? 0 : slot + 1) {
            const float v = steps[slot];
            if (k == step || !std::isfinite(v)) continue;
            ++neighbours;
            float& lowest = k < step ? lowestBefore : lowestAfter;
            lowest = std::min(lowest, v);
        }
        if (neighbours < static_cast<std::size_t>(std::max(m_criterion.minNeighbours, 1))) continue;
        // A side without neighbours left its minimum at infinity. It counts as 0, as in
        // UpperMedian, so this bound never exceeds the usual motion worked out below.
        const double floorOfUsual = std::max(std::isinf(lowestBefore) ? 0.0 : lowestBefore,
                                             std::isinf(lowestAfter) ? 0.0 : lowestAfter);
        if (!(s > m_criterion.ratio * floorOfUsual)) continue;
        m_before.clear();
        m_after.clear();
        for (std::size_t k = from, slot = fromSlot; k <= to; ++k, slot = slot + 1 == ring ? 0 : slot + 1) {
            const float v = steps[slot];
            if (k != step && std::isfinite(v)) (k < step ? m_before : m_after).push_back(v);
        }
        const double usual = std::max(UpperMedian(m_before), UpperMedian(m_after));
        if (!(s > m_criterion.ratio * usual)) continue;
        const double ratio = usual > 0.0 ? s / usual : std::numeric_limits<double>::infinity();
        // Points that were at rest all have an infinite ratio, so the longer step decides between
        // them.
        if (jump.points == 0 || ratio > jump.worstRatio || (ratio == jump.worstRatio && s > jump.worstDistance)) {
            jump.worstPoint = i;
            jump.worstDistance = s;
            jump.worstRatio = ratio;
        }
        ++jump.points;
    }
    if (jump.points > 0) m_found.push_back(jump);
}

std::vector<FrameJump> FindJumps(const std::vector<std::vector<Vec3>>& frames, int firstFrame, JumpCriterion criterion) {
    JumpDetector detector(criterion);
    for (std::size_t k = 0; k < frames.size(); ++k) detector.Add(firstFrame + static_cast<int>(k), frames[k]);
    return detector.Finish();
}

}  // namespace vorlane
