// Welding and normals on small hand-made meshes whose answer is known: a unit cube split per
// face as importers give it, with normals split (hard) or shared (smooth).
#include <gtest/gtest.h>
#include <cmath>
#include "rig/welded_mesh.h"

using vorlane::Mesh;
using vorlane::Vec3;

namespace {

// The unit cube [0,1]^3 as 6 outward quads of 4 points each (24 points), all on one bone.
// `smoothNormals`: each point's normal is its corner's diagonal, else its face's axis.
Mesh SplitCube(bool smoothNormals) {
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    const Vec3 axes[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    Mesh m;
    m.name = "cube";
    m.bones.push_back({"bone", 0, {}});
    for (int f = 0; f < 6; ++f) {
        m.faceCounts.push_back(4);
        for (int corner : faces[f]) {
            // Corner c of the cube is at (c>>2 & 1, c>>1 & 1, c & 1).
            const Vec3 p{double(corner >> 2 & 1), double(corner >> 1 & 1), double(corner & 1)};
            m.faceIndices.push_back(static_cast<std::int32_t>(m.points.size()));
            m.points.push_back(p);
            m.normals.push_back(smoothNormals ? (1.0 / std::sqrt(3.0)) * (2.0 * p - Vec3{1, 1, 1}) : axes[f]);
            m.uvs.push_back({0.25 * f, p.z});
        }
    }
    return m;
}

vorlane::EnvelopeSpec OneBone(const Mesh& m) {
    vorlane::EnvelopeSpec env;
    env.deformers = {0};
    env.weights.assign(m.points.size(), 100.0);
    return env;
}

double Distance(Vec3 a, Vec3 b) { return vorlane::Length(a - b); }

}  // namespace

TEST(WeldedMesh, SplitCubeWeldsToEightPointsKeepingItsQuads) {
    const Mesh cube = SplitCube(false);
    const vorlane::WeldedMesh w = vorlane::Weld(cube, OneBone(cube));
    ASSERT_EQ(w.PointCount(), 8u);
    EXPECT_EQ(w.faceCounts, cube.faceCounts);
    ASSERT_EQ(w.cornerPoint.size(), 24u);
    // Every corner still sits where the source put it.
    const std::vector<Vec3> points = vorlane::GatherPoints(w, cube.points);
    for (size_t c = 0; c < 24; ++c)
        EXPECT_EQ(Distance(points[static_cast<size_t>(w.cornerPoint[c])], cube.points[static_cast<size_t>(cube.faceIndices[c])]), 0.0);
    // Distinct texture coordinates survive welding: (face / 4, z) takes two values on each
    // side face and one on each of the z faces.
    EXPECT_EQ(w.uvs.size(), 10u);
    for (size_t c = 0; c < 24; ++c) {
        const vorlane::Uv want = cube.uvs[static_cast<size_t>(cube.faceIndices[c])];
        EXPECT_EQ(w.uvs[static_cast<size_t>(w.cornerUv[c])].u, want.u);
        EXPECT_EQ(w.uvs[static_cast<size_t>(w.cornerUv[c])].v, want.v);
    }
}

TEST(WeldedMesh, HardEdgesWhereTheSourceSplitsNormalsSmoothWhereItSharesThem) {
    const Vec3 axes[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    {
        const Mesh cube = SplitCube(false);
        const vorlane::WeldedMesh w = vorlane::Weld(cube, OneBone(cube));
        EXPECT_EQ(w.normalCount, 24);
        const std::vector<Vec3> n = vorlane::SurfaceNormals(w, vorlane::GatherPoints(w, cube.points));
        for (size_t c = 0; c < 24; ++c) EXPECT_LT(Distance(n[static_cast<size_t>(w.cornerNormal[c])], axes[c / 4]), 1e-15) << c;
    }
    {
        const Mesh cube = SplitCube(true);
        const vorlane::WeldedMesh w = vorlane::Weld(cube, OneBone(cube));
        EXPECT_EQ(w.normalCount, 8);
        const std::vector<Vec3> points = vorlane::GatherPoints(w, cube.points);
        const std::vector<Vec3> n = vorlane::SurfaceNormals(w, points);
        // Three equal quads around each corner: the normal is the corner's diagonal.
        for (size_t c = 0; c < 24; ++c) {
            const Vec3 p = points[static_cast<size_t>(w.cornerPoint[c])];
            EXPECT_LT(Distance(n[static_cast<size_t>(w.cornerNormal[c])], (1.0 / std::sqrt(3.0)) * (2.0 * p - Vec3{1, 1, 1})), 1e-15);
        }
    }
}

TEST(WeldedMesh, JoinsOnlyExactlyEqualPositionsAndWeights) {
    Mesh cube = SplitCube(false);
    vorlane::EnvelopeSpec env = OneBone(cube);
    // A second bone: source point 0 (cube corner 0) gets other weights than its copies, and
    // point 1's copy is moved by the smallest step a double takes.
    env.deformers = {0, 1};
    env.weights.assign(2 * cube.points.size(), 0.0);
    for (size_t p = 0; p < cube.points.size(); ++p) env.weights[2 * p] = 100.0;
    env.weights[0] = 60.0;
    env.weights[1] = 40.0;
    cube.points[1].y = std::nextafter(cube.points[1].y, 2.0);
    const vorlane::WeldedMesh w = vorlane::Weld(cube, env);
    EXPECT_EQ(w.PointCount(), 10u);
    // -0 and +0 are one position.
    Mesh signedZero = SplitCube(false);
    signedZero.points[0].x = -0.0;
    EXPECT_EQ(vorlane::Weld(signedZero, OneBone(signedZero)).PointCount(), 8u);
}

TEST(WeldedMesh, UnweldedKeepsTheSourcePointsWithoutUvsOrNormals) {
    const Mesh cube = SplitCube(true);
    const vorlane::WeldedMesh w = vorlane::Unwelded(cube);
    EXPECT_EQ(w.PointCount(), 24u);
    EXPECT_EQ(w.cornerPoint, cube.faceIndices);
    EXPECT_TRUE(w.uvs.empty());
    EXPECT_EQ(w.normalCount, 0);
    EXPECT_TRUE(vorlane::SurfaceNormals(w, cube.points).empty());
}
