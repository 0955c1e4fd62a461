// Writing a run as one glTF 2.0 binary (.glb): every mesh once, with its texture coordinates
// and normals, and every frame as one morph target of each mesh, switched on in turn by a STEP
// animation of the morph weights, so that glTF viewers (Blender, three.js) play it as it is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "rig/welded_mesh.h"

namespace vorlane {

struct GlbMesh {
    const WeldedMesh* surface = nullptr;
    std::vector<Vec3> basePoints;  // the mesh when no frame is on (the rest pose), one per point
};

struct GlbFrame {
    int number = 0;                          // frame number; target names are frame_NNNN
    std::vector<std::vector<Vec3>> points;   // per mesh, one per point of its surface
};

// The most frames one file takes: a frame's weights are found by a 32-bit index among
// frames × frames.
constexpr std::size_t kGlbMaxFrames = 65535;

// Why `frameCount` frames at `fps` cannot be a glb's key times, or "" when they can: the
// times k / fps (k = 0 .. frameCount - 1) are single precision in glTF and must increase
// strictly (readers refuse equal times) and stay finite.
std::string GlbKeyTimesProblem(std::size_t frameCount, double fps);

// Writes `path` (through WriteWholeFile). Frame k of `frames` is on from
// (number_k - number_0) / fps seconds until the next; the meshes show the first frame when no
// animation plays. Faces are split into triangle fans (glTF draws triangles only); faces of
// fewer than three corners are left out (a mesh with none is written as points). Normals are
// recomputed for the base and every frame.
// Throws ToolError naming `shownAs` if there are no frames or more than kGlbMaxFrames, a
// coordinate does not fit a 32-bit float, or the file cannot be written.
void WriteGlb(const std::string& path, const std::vector<GlbMesh>& meshes, const std::vector<GlbFrame>& frames,
              double fps, const std::string& shownAs);

// About the size of that file in bytes, known before any frame is evaluated.
std::uint64_t GlbSizeEstimate(const std::vector<GlbMesh>& meshes, std::size_t frameCount);

}  // namespace vorlane
