#include "session/run_memory.h"
#include <unistd.h>
#include <cstdio>
#include "tool_error.h"

namespace vorlane {
namespace {

// Per point and frame: two methods' doubles (48), one glb's floats with normals (24), and the
// page's base64 of it (32), rounded up.
constexpr std::uint64_t kBytesPerPointFrame = 112;
// Measured on a long deform (BVH/01_01.bvh, 34 deformers, 177 welded points, 10 000 against
// 40 000 frames), rounded up: a host key with its transform and a pose, per object and frame;
// a glb frame's points as doubles, floats, normals and the file's buffers, per point and frame.
constexpr std::uint64_t kBytesPerKeyedObjectFrame = 400;
constexpr std::uint64_t kBytesPerGlbPointFrame = 280;

std::string Gigabytes(std::uint64_t bytes) {
    char text[32];
    if (bytes < 1000000000u) std::snprintf(text, sizeof text, "%.0f MB", static_cast<double>(bytes) / 1e6);
    else std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / 1e9);
    return text;
}

}  // namespace

std::uint64_t CompareRunBytes(std::size_t points, std::size_t frames) {
    return kBytesPerPointFrame * static_cast<std::uint64_t>(points) * static_cast<std::uint64_t>(frames);
}

void CheckRunFitsInMemory(std::size_t points, std::size_t frames, std::uint64_t memoryBytes) {
    const std::uint64_t needed = CompareRunBytes(points, frames);
    if (memoryBytes == 0 || needed <= memoryBytes / 2) return;
    throw ToolError("comparing " + std::to_string(frames) + " frames of " + std::to_string(points) +
                    " points holds about " + Gigabytes(needed) + " in memory, more than half of this machine's " +
                    Gigabytes(memoryBytes) + "; compare fewer frames (--frames)");
}

std::uint64_t DeformRunBytes(std::size_t transforms, std::size_t points, std::size_t frames, bool keepsFrames) {
    const std::uint64_t perFrame = kBytesPerKeyedObjectFrame * static_cast<std::uint64_t>(transforms) +
                                   (keepsFrames ? kBytesPerGlbPointFrame * static_cast<std::uint64_t>(points) : 0);
    return perFrame * static_cast<std::uint64_t>(frames);
}

void CheckDeformFitsInMemory(std::size_t transforms, std::size_t points, std::size_t frames, bool keepsFrames,
                             std::uint64_t memoryBytes) {
    const std::uint64_t needed = DeformRunBytes(transforms, points, frames, keepsFrames);
    if (memoryBytes == 0 || needed <= memoryBytes / 2) return;
    throw ToolError("deforming " + std::to_string(frames) + " frames holds about " + Gigabytes(needed) +
                    " in memory (the host's keys of " + std::to_string(transforms) + " objects for every frame" +
                    (keepsFrames ? ", and every frame's " + std::to_string(points) + " points until the glb is written" : "") +
                    "), more than half of this machine's " + Gigabytes(memoryBytes) + "; deform fewer frames (--frames)");
}

std::uint64_t PhysicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) : 0;
}

}  // namespace vorlane
