// What a run holds in memory: a comparison every frame of both methods until the pictures and
// the glb files are written; a deform the host's keys and the poses of every frame, and for a
// glb every frame's points. A run too long for the machine is refused before it starts, with the
// numbers, instead of ending in an allocation failure or the system killing the tool.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorlane {

// About the bytes a comparison of `frames` frames of `points` welded points needs at its peak:
// both methods' points, one glb file being built and its text for the page.
std::uint64_t CompareRunBytes(std::size_t points, std::size_t frames);

// Throws ToolError, saying how much the comparison needs and asking for fewer frames, when that
// is more than half of `memoryBytes` (0: not known, nothing refused).
void CheckRunFitsInMemory(std::size_t points, std::size_t frames, std::uint64_t memoryBytes);

// About the bytes a deform of `frames` frames holds: for each of `transforms` keyed objects
// (deformers and skinned meshes) a host key and a pose per frame, and when `keepsFrames` (a glb,
// written at the end) the `points` of every frame with the file being built.
std::uint64_t DeformRunBytes(std::size_t transforms, std::size_t points, std::size_t frames, bool keepsFrames);

// The same refusal for a deform.
void CheckDeformFitsInMemory(std::size_t transforms, std::size_t points, std::size_t frames, bool keepsFrames,
                             std::uint64_t memoryBytes);

// The machine's physical memory; 0 if the system does not say.
std::uint64_t PhysicalMemoryBytes();

}  // namespace vorlane
