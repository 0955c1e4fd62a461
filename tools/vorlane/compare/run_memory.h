// What a comparison holds in memory: every frame of both methods until the pictures and the
// glb files are written. A run too long for the machine is refused before it starts, with
// the numbers, instead of ending in an allocation failure or the system killing the tool.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorlane {

// About the bytes a run of `frames` frames of `points` welded points needs at its peak: both
// methods' points, one glb file being built and its text for the page.
std::uint64_t CompareRunBytes(std::size_t points, std::size_t frames);

// Throws ToolError, saying how much the run needs and asking for fewer frames, when that is
// more than half of `memoryBytes`.
void CheckRunFitsInMemory(std::size_t points, std::size_t frames, std::uint64_t memoryBytes);

// The machine's physical memory; 0 if the system does not say.
std::uint64_t PhysicalMemoryBytes();

}  // namespace vorlane
