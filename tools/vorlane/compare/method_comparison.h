// The numbers that compare the linear (envelope) blend with the dual quaternion (VorlaneOp)
// one on one model: per frame and mesh, how far the two methods' points lie apart and how each
// keeps the volume, the frames where either method jumps, and whether they agree at all.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "rig/jump_detector.h"
#include "rig/vec3.h"

namespace vorlane {

// One skinned mesh as both methods deform it: its faces and its bind-pose points, in the same
// space as the deformed points.
struct ComparedMesh {
    std::string name;
    const std::vector<Vec3>* bindPoints = nullptr;
    const std::vector<std::int32_t>* faceCounts = nullptr;
    const std::vector<std::int32_t>* faceIndices = nullptr;
};

// Every mesh's points at one frame, in ComparedMesh order.
using FramePoints = std::vector<std::vector<Vec3>>;

struct MeshFrameComparison {
    double largest = 0.0, mean = 0.0;        // distance between the methods' points
    double lbsVolume = 0.0, dqsVolume = 0.0; // ratios to the bind pose; NaN for an open mesh
    bool lbsJump = false, dqsJump = false;   // reached by a jump from the frame before
    size_t worstPoint = 0;                   // the welded point where the methods lie furthest apart
    std::string bone;  // the bone that weighs most on worstPoint; empty when unknown or the methods agree
};

struct MeshSummary {
    bool closed = false;
    double bindVolume = 0.0;
};

// The methods agree when no point lies further apart than this fraction of the model's size.
// The sums run in doubles (round-off some 1e-13 of the size after the chain of transforms),
// but model files mostly hold their poses in 32-bit floats, whose rotations are orthonormal
// only to about 1e-7, and the two methods take such a rotation differently: on SimpleCube, one
// joint turned from its bind pose, they differ by 1.6e-8 of the size. The glb's 32-bit points
// show nothing finer either.
constexpr double kAgreementFraction = 1e-6;

// A jump found over one mesh's points, with the mesh.
struct MeshJump {
    size_t mesh = 0;
    FrameJump jump;
};

struct MethodComparison {
    double modelSize = 0.0;  // diagonal of the bounding box of every mesh's bind-pose points
    double agreement = 0.0;  // kAgreementFraction of modelSize: below it the methods agree
    double largest = 0.0;    // the largest distance of any point at any frame
    std::vector<MeshSummary> meshes;
    std::vector<int> frames;
    std::vector<std::vector<MeshFrameComparison>> rows;  // [frame][mesh]
    size_t mostDifferent = 0;  // index into frames: the largest distance of any mesh
    // Filled by AddMethodJumps:
    std::vector<size_t> jumpFrames;  // indices into frames, a jump there in either method, ascending
    std::vector<MeshJump> lbsJumps, dqsJumps;  // in frame order

    bool Agree() const { return largest < agreement; }
};

// `lbs` and `dqs` hold, for each of `frames`, every mesh's points. The jumps stay empty (see
// AddMethodJumps). Throws ToolError when the counts do not match.
MethodComparison CompareMethods(const std::vector<ComparedMesh>& meshes, const std::vector<int>& frames,
                                const std::vector<FramePoints>& lbs, const std::vector<FramePoints>& dqs);

// Fills the jumps of `c` (made by CompareMethods from the same `lbs` and `dqs`; once): where either
// method's points jump from one frame to the next, by the criterion `deform` warns with. For
// the frames of an animation only; poses of one's own have no motion to judge a step by.
// `held[f]` (empty: none) says that frame f lies past the animation's end, holding its last
// pose, so that the short or still step into it does not count as a point's usual motion.
void AddMethodJumps(MethodComparison& c, const std::vector<FramePoints>& lbs, const std::vector<FramePoints>& dqs,
                    const std::vector<bool>& held = {});

// Fills each row's bone with `boneOf(mesh, worstPoint)` where the methods differ (by at least
// the agreement: below it the worst point is round-off's).
void NameWorstBones(MethodComparison& c, const std::function<std::string(size_t mesh, size_t point)>& boneOf);

// The largest distance of any mesh at frame index `f`.
double LargestDistance(const MethodComparison& c, size_t f);

// The volume of the closed meshes together at frame index `f`, as a ratio to the bind pose,
// of the linear envelope or (`dqs`) VorlaneOp; NaN when none is closed.
double ClosedVolume(const MethodComparison& c, size_t f, bool dqs);

// The same points at the same frame differ by largest and mean distance; `worst` (if given) gets
// the first point of the largest.
void PointDistances(const std::vector<Vec3>& a, const std::vector<Vec3>& b, double& largest, double& mean,
                    size_t* worst = nullptr);

}  // namespace vorlane
