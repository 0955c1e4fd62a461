/*
 * Measures how far two sets of deformed points for the same meshes and frames lie apart.
 * CompareMethods checks that the point lists fit together, takes the model's size and closed
 * volumes from the bind pose, and then fills one row per frame with one entry per mesh.
 * AddMethodJumps runs after it, on the same points, and marks jumps in those rows. NameWorstBones,
 * LargestDistance and ClosedVolume work from the finished rows alone, so they need no points.
 */
#include "compare/method_comparison.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "tool_error.h"
#include "compare/closed_surface.h"
#include "rig/jump_detector.h"
#include "view/measures.h"

namespace vorlane {
namespace {

// The box starts inside out, so the first point sets both corners. Points (0,0,0) and (3,4,0) give
// a diagonal of 5.
double BoundingDiagonal(const std::vector<ComparedMesh>& meshes) {
    const double inf = std::numeric_limits<double>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (const ComparedMesh& m : meshes)
        for (const Vec3& p : *m.bindPoints) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    // Without a single point lo.x is still +infinity and hi.x -infinity; the test then gives 0
    // instead of an infinite size.
    return lo.x <= hi.x ? Length(hi - lo) : 0.0;
}

// The jumps of one mesh, by the criterion `deform` warns with.
std::vector<FrameJump> MeshJumps(const std::vector<FramePoints>& frames, const std::vector<int>& numbers,
                                 const std::vector<bool>& held, size_t mesh) {
    JumpDetector detector;
    // A `held` list that is empty or shorter than the frames counts as false for the rest.
    for (size_t f = 0; f < frames.size(); ++f) detector.Add(numbers[f], frames[f][mesh], f < held.size() && held[f]);
    return detector.Finish();
}

// Turns a frame number into its position: 12 in {10, 12, 14} gives 1. The binary search needs
// ascending numbers, which CompareMethods enforces before it returns.
size_t FrameIndex(const std::vector<int>& numbers, int frame) {
    return static_cast<size_t>(std::lower_bound(numbers.begin(), numbers.end(), frame) - numbers.begin());
}

}  // namespace

void NameWorstBones(MethodComparison& c, const std::function<std::string(size_t mesh, size_t point)>& boneOf) {
    // A model of size 0 has an agreement of 0, which identical points would reach; the test
    // against 0.0 keeps `boneOf` from being asked about them. Entries that do not qualify have
    // their bone cleared.
    for (std::vector<MeshFrameComparison>& row : c.rows)
        for (size_t m = 0; m < row.size(); ++m)
            row[m].bone = row[m].largest >= c.agreement && row[m].largest > 0.0 ? boneOf(m, row[m].worstPoint) : std::string();
}

double LargestDistance(const MethodComparison& c, size_t f) {
    double largest = 0.0;
    for (const MeshFrameComparison& r : c.rows[f]) largest = std::max(largest, r.largest);
    return largest;
}

// Turns the ratios back into volumes before adding, so a large mesh counts for more. Bind volumes
// 8 and 2 with ratios 0.5 and 1.0 give (4 + 2) / 10 = 0.6, not the plain mean 0.75.
double ClosedVolume(const MethodComparison& c, size_t f, bool dqs) {
    double now = 0.0, bind = 0.0;
    for (size_t m = 0; m < c.meshes.size(); ++m) {
        // An open mesh carries NaN as its ratio, which would turn the whole sum into NaN.
        if (!c.meshes[m].closed) continue;
        now += (dqs ? c.rows[f][m].dqsVolume : c.rows[f][m].lbsVolume) * c.meshes[m].bindVolume;
        bind += c.meshes[m].bindVolume;
    }
    return bind != 0.0 ? now / bind : std::numeric_limits<double>::quiet_NaN();
}

// `b` must hold at least as many points as `a`, since the loop runs over `a`. Distances 1, 3, 3
// give largest 3, mean 7/3 and worst 1, as the strict comparison keeps the first of equals.
void PointDistances(const std::vector<Vec3>& a, const std::vector<Vec3>& b, double& largest, double& mean,
                    size_t* worst) {
    largest = 0.0;
    double sum = 0.0;
    if (worst) *worst = 0;
    for (size_t p = 0; p < a.size(); ++p) {
        const double d = Length(a[p] - b[p]);
        if (d > largest) {
            largest = d;
            if (worst) *worst = p;
        }
        sum += d;
    }
    mean = a.empty() ? 0.0 : sum / static_cast<double>(a.size());
}

MethodComparison CompareMethods(const std::vector<ComparedMesh>& meshes, const std::vector<int>& frames,
                                const std::vector<FramePoints>& lbs, const std::vector<FramePoints>& dqs) {
    if (lbs.size() != frames.size() || dqs.size() != frames.size())
        throw ToolError("internal: one set of points per frame and method expected");
    // The loops further down index by frame, mesh and point without bounds checks, so the counts
    // are settled here first.
    for (size_t f = 0; f < frames.size(); ++f) {
        if (lbs[f].size() != meshes.size() || dqs[f].size() != meshes.size())
            throw ToolError("internal: one point list per mesh expected at frame " + std::to_string(frames[f]));
        for (size_t m = 0; m < meshes.size(); ++m)
            if (lbs[f][m].size() != meshes[m].bindPoints->size() || dqs[f][m].size() != meshes[m].bindPoints->size())
                throw ToolError("internal: mesh '" + meshes[m].name + "' has a different number of points at frame " +
                                std::to_string(frames[f]));
    }

    MethodComparison c;
    c.modelSize = BoundingDiagonal(meshes);
    c.agreement = kAgreementFraction * c.modelSize;
    c.frames = frames;
    // Equal neighbours pass; a falling number would break the binary search in FrameIndex.
    if (!std::is_sorted(frames.begin(), frames.end())) throw ToolError("internal: frames out of order");
    for (const ComparedMesh& m : meshes) {
        MeshSummary s;
        s.closed = IsClosedSurface(*m.bindPoints, *m.faceCounts, *m.faceIndices);
        // An open mesh keeps bindVolume 0, and the negated comparison below also catches NaN. A
        // mesh still marked closed therefore has a nonzero volume to divide by.
        if (s.closed) s.bindVolume = EnclosedVolume(*m.bindPoints, *m.faceCounts, *m.faceIndices);
        // A closed surface that encloses nothing (flat, or faces that cancel) has no volume to keep.
        if (!(std::fabs(s.bindVolume) > 0.0)) s.closed = false;
        c.meshes.push_back(s);
    }

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Starting below any distance lets the first frame win even when the methods coincide; on a
    // tie the earliest frame stays.
    double mostDistance = -1.0;
    for (size_t f = 0; f < frames.size(); ++f) {
        std::vector<MeshFrameComparison> row(meshes.size());
        for (size_t m = 0; m < meshes.size(); ++m) {
            MeshFrameComparison& r = row[m];
            PointDistances(lbs[f][m], dqs[f][m], r.largest, r.mean, &r.worstPoint);
            const MeshSummary& s = c.meshes[m];
            // Dividing by the signed bind volume keeps the ratio positive for a mesh whose volumes
            // are both negative: -6 / -8 is 0.75.
            r.lbsVolume = s.closed ? EnclosedVolume(lbs[f][m], *meshes[m].faceCounts, *meshes[m].faceIndices) / s.bindVolume : nan;
            r.dqsVolume = s.closed ? EnclosedVolume(dqs[f][m], *meshes[m].faceCounts, *meshes[m].faceIndices) / s.bindVolume : nan;
            if (r.largest > mostDistance) {
                mostDistance = r.largest;
                c.mostDifferent = f;
            }
            c.largest = std::max(c.largest, r.largest);
        }
        c.rows.push_back(std::move(row));
    }
    return c;
}

void AddMethodJumps(MethodComparison& c, const std::vector<FramePoints>& lbs, const std::vector<FramePoints>& dqs,
                    const std::vector<bool>& held) {
    const std::vector<int>& frames = c.frames;
    bool fits = lbs.size() == frames.size() && dqs.size() == frames.size();
    // `fits` stands in the loop condition so that lists of the wrong length are not indexed.
    for (size_t f = 0; fits && f < frames.size(); ++f) fits = lbs[f].size() == c.meshes.size() && dqs[f].size() == c.meshes.size();
    if (!fits) throw ToolError("internal: the jumps need the points the comparison was made of");
    // Shared by both methods, so a frame where both jump enters jumpFrames once.
    std::vector<bool> jumped(frames.size(), false);
    for (size_t m = 0; m < c.meshes.size(); ++m) {
        for (const FrameJump& j : MeshJumps(lbs, frames, held, m)) {
            const size_t f = FrameIndex(frames, j.toFrame);
            c.rows[f][m].lbsJump = jumped[f] = true;
            c.lbsJumps.push_back({m, j});
        }
        for (const FrameJump& j : MeshJumps(dqs, frames, held, m)) {
            const size_t f = FrameIndex(frames, j.toFrame);
            c.rows[f][m].dqsJump = jumped[f] = true;
            c.dqsJumps.push_back({m, j});
        }
    }
    const auto inFrameOrder = [](const MeshJump& a, const MeshJump& b) { return a.jump.toFrame < b.jump.toFrame; };
    // The jumps were gathered mesh by mesh. A stable sort keeps mesh order within a frame: mesh 0
    // at frames 5 and 9 and mesh 1 at 5 become 0 at 5, 1 at 5, 0 at 9.
    std::stable_sort(c.lbsJumps.begin(), c.lbsJumps.end(), inFrameOrder);
    std::stable_sort(c.dqsJumps.begin(), c.dqsJumps.end(), inFrameOrder);
    for (size_t f = 0; f < frames.size(); ++f)
        if (jumped[f]) c.jumpFrames.push_back(f);
}

}  // namespace vorlane
