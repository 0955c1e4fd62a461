// The numbers that compare the host's linear envelope with VorlaneOp on one model: per frame
// and mesh, how far the two methods' points lie apart and how each keeps the volume, and the
// frames where either method jumps.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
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
};

struct MeshSummary {
    bool closed = false;
    double bindVolume = 0.0;
};

struct MethodComparison {
    double modelSize = 0.0;  // diagonal of the bounding box of every mesh's bind-pose points
    std::vector<MeshSummary> meshes;
    std::vector<int> frames;
    std::vector<std::vector<MeshFrameComparison>> rows;  // [frame][mesh]
    size_t mostDifferent = 0;  // index into frames: the largest distance of any mesh
    std::vector<size_t> jumpFrames;  // indices into frames, a jump there in either method, ascending
};

// `lbs` and `dqs` hold, for each of `frames`, every mesh's points. Throws ToolError when the
// counts do not match.
MethodComparison CompareMethods(const std::vector<ComparedMesh>& meshes, const std::vector<int>& frames,
                                const std::vector<FramePoints>& lbs, const std::vector<FramePoints>& dqs);

// The largest distance of any mesh at frame index `f`.
double LargestDistance(const MethodComparison& c, size_t f);

// The volume of the closed meshes together at frame index `f`, as a ratio to the bind pose,
// of the linear envelope or (`dqs`) VorlaneOp; NaN when none is closed.
double ClosedVolume(const MethodComparison& c, size_t f, bool dqs);

// The same points at the same frame differ by largest and mean distance.
void PointDistances(const std::vector<Vec3>& a, const std::vector<Vec3>& b, double& largest, double& mean);

}  // namespace vorlane
