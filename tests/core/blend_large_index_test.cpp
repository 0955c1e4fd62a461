// The weight index i · stride + column past 2³¹ values, on a sparse 16 GiB mapping that only
// touches the pages it reads.
#include <gtest/gtest.h>
#if defined(_WIN32)
#  define WIN32_LEAN_AND_MEAN
#  include <windows.h>
#else
#  include <sys/mman.h>
#endif

#include <cstdint>
#include <vector>

#include "core/blend_positions.h"
#include "core/deformer_dual_quaternion.h"
#include "geometry_helpers.h"

using vorlane::BlendInputs;
using vorlane::BlendPositions;
using vorlane::BlendStatus;
using XSI::MATH::CVector3;

namespace {

// Zeroed memory whose pages take room only once written; nullptr when the system refuses.
void* MapSparse(std::size_t bytes) {
#if defined(_WIN32)
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    void* mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return mem == MAP_FAILED ? nullptr : mem;
#endif
}

void Unmap(void* mem, std::size_t bytes) {
#if defined(_WIN32)
    (void)bytes;
    VirtualFree(mem, 0, MEM_RELEASE);
#else
    munmap(mem, bytes);
#endif
}

}  // namespace

TEST(BlendMended, WeightIndexBeyond32Bits) {
    const std::int32_t stride = 1 << 20;
    const std::size_t points = 2049;  // the last point's weights start at 2048 · 2²⁰ = 2³¹
    const std::size_t values = points * static_cast<std::size_t>(stride);
    const std::size_t bytes = values * sizeof(double);
    void* mem = MapSparse(bytes);
    if (!mem) GTEST_SKIP() << "no 16 GiB sparse mapping on this machine";
    double* weights = static_cast<double*>(mem);
    const std::int32_t column = 5;
    weights[column] = 100;  // point 0
    weights[(points - 1) * static_cast<std::size_t>(stride) + column] = 100;  // last point

    const vorlane::DualQuaternion dq = vorlane::DeformerDualQuaternion(testgeo::Identity(), testgeo::Translate({0, 0, 1}));
    BlendInputs in;
    in.dualQuats = &dq;
    in.numDeformers = 1;
    in.columns = &column;
    in.numColumns = 1;
    in.stride = stride;
    in.weights = weights;
    in.numWeights = values;
    std::vector<CVector3> positions(points, CVector3(1, 2, 3));
    EXPECT_EQ(BlendPositions(in, positions.data(), points).status, BlendStatus::Ok);
    Unmap(mem, bytes);

    EXPECT_DOUBLE_EQ(positions.front().GetZ(), 4);
    EXPECT_DOUBLE_EQ(positions[points / 2].GetZ(), 3);  // weight 0: the identity blend
    EXPECT_DOUBLE_EQ(positions.back().GetZ(), 4);
}
