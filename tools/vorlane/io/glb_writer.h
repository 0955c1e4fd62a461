// Writing a run as one glTF 2.0 binary (.glb): every mesh once, shaped as the run's first frame
// with its texture coordinates and normals, and every frame as one morph target of each mesh
// (an offset from the first frame), switched on in turn by a STEP animation of the morph
// weights, so that glTF viewers (Blender, three.js) play it as it is and a reader that ignores
// morph targets still sees the character as the run has it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "rig/welded_mesh.h"

namespace vorlane {

struct GlbMesh {
    const WeldedMesh* surface = nullptr;
};

struct GlbFrame {
    int number = 0;                          // frame number; target names are frame_NNNN
    std::vector<std::vector<Vec3>> points;   // per mesh, one per point of its surface
};

// The most frames one file takes: a frame's weights are found by a 32-bit index among
// (frames + 1) × frames.
constexpr std::size_t kGlbMaxFrames = 65535;

// Why `frameCount` frames at `fps` cannot be a glb's key times, or "" when they can: the
// times k / fps (k = 0 .. frameCount) are single precision in glTF and must increase strictly
// (readers refuse equal times) and stay finite.
std::string GlbKeyTimesProblem(std::size_t frameCount, double fps);

// The file's bytes. Frame k of `frames` is on from (number_k - number_0) / fps seconds until
// the next, the last one for one frame period, so the animation's last key, which holds it, is
// at (number_last - number_0 + 1) / fps: N / fps for N frames in a row, and a looping player
// shows every frame for as long. The meshes' base shape is the first frame. Faces are split
// into triangle fans (glTF draws triangles only); faces of fewer than three corners are left
// out (a mesh with none is written as points). Normals are recomputed for every frame.
// Throws ToolError naming `shownAs` if there are no frames or more than kGlbMaxFrames, or a
// coordinate does not fit a 32-bit float.
std::string GlbBytes(const std::vector<GlbMesh>& meshes, const std::vector<GlbFrame>& frames, double fps,
                     const std::string& shownAs);

// Those bytes written to `path` (through WriteWholeFile); throws ToolError as GlbBytes does, or
// when the file cannot be written.
void WriteGlb(const std::string& path, const std::vector<GlbMesh>& meshes, const std::vector<GlbFrame>& frames,
              double fps, const std::string& shownAs);

// About the size of that file in bytes, known before any frame is evaluated.
std::uint64_t GlbSizeEstimate(const std::vector<GlbMesh>& meshes, std::size_t frameCount);

}  // namespace vorlane
