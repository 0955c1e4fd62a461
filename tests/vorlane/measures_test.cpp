// Volume and ring radius against shapes whose measures are known in closed form.
#include <gtest/gtest.h>
#include <cmath>
#include "view/measures.h"

using vorlane::Vec3;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Unit cube from (0,0,0) to (1,1,1) as six outward quads, shifted by `d` (volume must not
// depend on where the mesh is).
void UnitCube(Vec3 d, std::vector<Vec3>& pts, std::vector<std::int32_t>& counts, std::vector<std::int32_t>& idx) {
    for (int i = 0; i < 8; ++i) pts.push_back(Vec3{double(i & 1), double((i >> 1) & 1), double((i >> 2) & 1)} + d);
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        counts.push_back(4);
        for (int v : f) idx.push_back(v);
    }
}

}  // namespace

TEST(Measures, VolumeOfAUnitCubeAnywhereIsOne) {
    for (Vec3 d : {Vec3{0, 0, 0}, Vec3{10, -3, 5}}) {
        std::vector<Vec3> pts;
        std::vector<std::int32_t> counts, idx;
        UnitCube(d, pts, counts, idx);
        EXPECT_NEAR(vorlane::EnclosedVolume(pts, counts, idx), 1.0, 1e-12);
        for (Vec3& p : pts) p = 2.0 * p;  // doubling every length multiplies the volume by 8
        EXPECT_NEAR(vorlane::EnclosedVolume(pts, counts, idx), 8.0, 1e-11);
    }
}

TEST(Measures, RingRadiusOfAnOffsetCircle) {
    std::vector<Vec3> pts;
    std::vector<std::int32_t> ring;
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        pts.push_back({5 + 2.5 * std::cos(a), -1.0, 3 + 2.5 * std::sin(a)});
        ring.push_back(i);
    }
    EXPECT_NEAR(vorlane::RingRadius(pts, ring), 2.5, 1e-12);
    for (Vec3& p : pts) p = Vec3{5, -1, 3};  // a ring collapsed to one point
    EXPECT_NEAR(vorlane::RingRadius(pts, ring), 0.0, 1e-12);
}
