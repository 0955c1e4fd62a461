// The comparison's own measures on shapes whose answers are known by hand: whether a surface
// is closed, distances and volume ratios between two methods' points, and the table's text.
#include <gtest/gtest.h>
#include <charconv>
#include <cmath>
#include "compare/closed_surface.h"
#include "compare/compare_table.h"
#include "compare/method_comparison.h"
#include "session/run_memory.h"

using vorlane::Vec3;

namespace {

// A unit cube centred on the origin, quads facing outwards, every corner its own point.
struct Cube {
    std::vector<Vec3> points = {{-.5, -.5, -.5}, {.5, -.5, -.5}, {.5, .5, -.5}, {-.5, .5, -.5},
                                {-.5, -.5, .5},  {.5, -.5, .5},  {.5, .5, .5},  {-.5, .5, .5}};
    std::vector<std::int32_t> counts = {4, 4, 4, 4, 4, 4};
    std::vector<std::int32_t> faces = {0, 3, 2, 1, 4, 5, 6, 7, 0, 1, 5, 4, 2, 3, 7, 6, 1, 2, 6, 5, 0, 4, 7, 3};
};

// The same cube as an importer splits it: each face with points of its own.
Cube SplitCube() {
    Cube c;
    std::vector<Vec3> points;
    for (std::int32_t& i : c.faces) {
        points.push_back(c.points[static_cast<size_t>(i)]);
        i = static_cast<std::int32_t>(points.size() - 1);
    }
    c.points = points;
    return c;
}

}  // namespace

TEST(ClosedSurface, ClosedOnlyWhenEveryEdgeIsSharedByTwoFacesInOppositeDirections) {
    const Cube cube;
    EXPECT_TRUE(vorlane::IsClosedSurface(cube.points, cube.counts, cube.faces));
    const Cube split = SplitCube();
    EXPECT_TRUE(vorlane::IsClosedSurface(split.points, split.counts, split.faces)) << "points split along seams";

    struct Case {
        const char* what;
        std::vector<std::int32_t> counts, faces;
    };
    const Case open[] = {
        {"a face missing", {4, 4, 4, 4, 4}, {0, 3, 2, 1, 4, 5, 6, 7, 0, 1, 5, 4, 2, 3, 7, 6, 1, 2, 6, 5}},
        {"a face turned inwards", cube.counts, {1, 2, 3, 0, 4, 5, 6, 7, 0, 1, 5, 4, 2, 3, 7, 6, 1, 2, 6, 5, 0, 4, 7, 3}},
        {"an index past the points", cube.counts, {0, 3, 2, 1, 4, 5, 6, 7, 0, 1, 5, 4, 2, 3, 7, 6, 1, 2, 6, 5, 0, 4, 7, 8}},
        {"a face list shorter than its counts", cube.counts, {0, 3, 2, 1}},
        {"no faces", {}, {}},
    };
    for (const Case& c : open) EXPECT_FALSE(vorlane::IsClosedSurface(cube.points, c.counts, c.faces)) << c.what;
}

TEST(CompareMethods, DistancesVolumesAndSizeOfHandMadeFrames) {
    // Mesh 0, a closed cube: VorlaneOp doubles it about its centre at frame 1, the envelope keeps
    // it. Mesh 1, an open square: VorlaneOp lifts one corner by 0.3.
    const Cube cube;
    const std::vector<Vec3> square = {{2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 1, 0}};
    const std::vector<std::int32_t> squareCounts = {4}, squareFaces = {0, 1, 2, 3};
    const std::vector<vorlane::ComparedMesh> meshes = {{"cube", &cube.points, &cube.counts, &cube.faces},
                                                       {"square", &square, &squareCounts, &squareFaces}};
    std::vector<Vec3> doubled, lifted = square;
    for (const Vec3& p : cube.points) doubled.push_back(2.0 * p);
    lifted[2].z += 0.3;
    const std::vector<vorlane::FramePoints> lbs = {{cube.points, square}, {cube.points, square}};
    const std::vector<vorlane::FramePoints> dqs = {{cube.points, square}, {doubled, lifted}};

    vorlane::MethodComparison c = vorlane::CompareMethods(meshes, {4, 5}, lbs, dqs);
    // Both meshes span x from -0.5 to 3, y from -0.5 to 1, z from -0.5 to 0.5.
    EXPECT_DOUBLE_EQ(c.modelSize, std::sqrt(3.5 * 3.5 + 1.5 * 1.5 + 1.0));
    EXPECT_TRUE(c.meshes[0].closed);
    EXPECT_FALSE(c.meshes[1].closed);
    EXPECT_DOUBLE_EQ(c.meshes[0].bindVolume, 1.0);
    ASSERT_EQ(c.rows.size(), 2u);
    EXPECT_EQ(c.rows[0][0].largest, 0.0);
    EXPECT_DOUBLE_EQ(c.rows[0][0].lbsVolume, 1.0);
    // Every corner of the doubled cube moved by its distance from the centre, sqrt(3)/2.
    EXPECT_DOUBLE_EQ(c.rows[1][0].largest, std::sqrt(3.0) / 2.0);
    EXPECT_DOUBLE_EQ(c.rows[1][0].mean, std::sqrt(3.0) / 2.0);
    EXPECT_DOUBLE_EQ(c.rows[1][0].lbsVolume, 1.0);
    EXPECT_DOUBLE_EQ(c.rows[1][0].dqsVolume, 8.0);
    EXPECT_DOUBLE_EQ(c.rows[1][1].largest, 0.3);
    EXPECT_DOUBLE_EQ(c.rows[1][1].mean, 0.3 / 4.0);
    EXPECT_TRUE(std::isnan(c.rows[1][1].lbsVolume) && std::isnan(c.rows[1][1].dqsVolume));
    EXPECT_EQ(c.mostDifferent, 1u);
    EXPECT_DOUBLE_EQ(vorlane::LargestDistance(c, 1), std::sqrt(3.0) / 2.0);
    vorlane::AddMethodJumps(c, lbs, dqs);
    EXPECT_TRUE(c.jumpFrames.empty()) << "two frames give one step, too few to judge";

    // The lifted corner is the square's worst point; the cube's corners tie, so its first one.
    EXPECT_EQ(c.rows[1][1].worstPoint, 2u);
    EXPECT_EQ(c.rows[1][0].worstPoint, 0u);
    vorlane::NameWorstBones(c, [](size_t mesh, size_t point) {
        return "mesh " + std::to_string(mesh) + " point " + std::to_string(point);
    });
    EXPECT_EQ(c.rows[1][1].bone, "mesh 1 point 2");
    EXPECT_EQ(c.rows[1][0].bone, "mesh 0 point 0");
    EXPECT_EQ(c.rows[0][0].bone, "") << "where the methods agree, no point is the worst";
    EXPECT_EQ(c.rows[0][1].bone, "");
}

TEST(CompareMethods, RefusesPointListsThatDoNotMatchTheMeshes) {
    const Cube cube;
    const std::vector<vorlane::ComparedMesh> meshes = {{"cube", &cube.points, &cube.counts, &cube.faces}};
    const std::vector<Vec3> fewer(cube.points.begin(), cube.points.end() - 1);
    EXPECT_THROW(vorlane::CompareMethods(meshes, {0}, {{cube.points}}, {{fewer}}), std::runtime_error);
    EXPECT_THROW(vorlane::CompareMethods(meshes, {0, 1}, {{cube.points}}, {{cube.points}}), std::runtime_error);
    EXPECT_THROW(vorlane::CompareMethods(meshes, {0}, {{cube.points, cube.points}}, {{cube.points}}), std::runtime_error);
    // The jumps of a comparison only from the points it was made of.
    vorlane::MethodComparison c = vorlane::CompareMethods(meshes, {0, 1}, {{cube.points}, {cube.points}}, {{cube.points}, {cube.points}});
    EXPECT_THROW(vorlane::AddMethodJumps(c, {{cube.points}}, {{cube.points}}), std::runtime_error);
    EXPECT_THROW(vorlane::AddMethodJumps(c, {{cube.points}, {}}, {{cube.points}, {cube.points}}), std::runtime_error);
}

TEST(CompareCsv, OneRowPerFrameAndMeshWithExactNumbersQuotedNamesAndEmptyVolumesOfOpenMeshes) {
    const Cube cube;
    const std::vector<Vec3> square = {{2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 1, 0}};
    const std::vector<std::int32_t> squareCounts = {4}, squareFaces = {0, 1, 2, 3};
    const std::vector<vorlane::ComparedMesh> meshes = {{"body, left", &cube.points, &cube.counts, &cube.faces},
                                                       {"the \"lid\"", &square, &squareCounts, &squareFaces}};
    std::vector<Vec3> moved = cube.points;
    for (Vec3& p : moved)
        if (p.x < 0) p.x -= 0.25;  // the face at x = -0.5 out by 0.25: a box of 1.25 × 1 × 1
    vorlane::MethodComparison c = vorlane::CompareMethods(meshes, {7}, {{cube.points, square}}, {{moved, square}});
    c.rows[0][1].dqsJump = c.rows[0][1].lbsJump = true;
    c.rows[0][0].bone = "arm, left";
    const double size = std::sqrt(3.5 * 3.5 + 1.5 * 1.5 + 1.0);
    auto exact = [](double v) {
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
    };
    const std::string want =
        "frame,mesh,largest_distance,mean_distance,largest_fraction,mean_fraction,lbs_volume_ratio,dqs_volume_ratio,jump,"
        "bone\n"
        "7,\"body, left\",0.25,0.125," + exact(0.25 / size) + "," + exact(0.125 / size) + ",1,1.25,,\"arm, left\"\n"
        "7,\"the \"\"lid\"\"\",0,0,0,0,,,lbs dqs,\n";
    EXPECT_EQ(vorlane::CompareCsv(meshes, c), want);
}

TEST(CompareRunMemory, RefusesARunOfMoreThanHalfTheMemoryWithItsNumbers) {
    // 10 000 points over 1000 frames at 112 bytes each: 1.12 GB.
    EXPECT_EQ(vorlane::CompareRunBytes(10000, 1000), 1120000000u);
    EXPECT_NO_THROW(vorlane::CheckRunFitsInMemory(10000, 1000, 2240000000u));
    try {
        vorlane::CheckRunFitsInMemory(10000, 1000, 2239999999u);
        ADD_FAILURE() << "a run of more than half the memory went on";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "comparing 1000 frames of 10000 points holds about 1.1 GB in memory, more than half of "
                               "this machine's 2.2 GB; compare fewer frames (--frames)");
    }
    EXPECT_NO_THROW(vorlane::CheckRunFitsInMemory(10000, 1000, 0)) << "memory unknown: no refusal";
}

TEST(DeformRunMemory, RefusesARunOfMoreThanHalfTheMemoryWithItsNumbers) {
    // 100 keyed objects at 400 bytes a frame, and for a glb 10 000 points at 280: over 1000 frames
    // 40 MB of keys, and 2.8 GB of points more.
    EXPECT_EQ(vorlane::DeformRunBytes(100, 10000, 1000, false), 40000000u);
    EXPECT_EQ(vorlane::DeformRunBytes(100, 10000, 1000, true), 2840000000u);
    EXPECT_NO_THROW(vorlane::CheckDeformFitsInMemory(100, 10000, 1000, false, 80000000u));
    const struct {
        bool glb;
        std::uint64_t memory;
        const char* said;
    } cases[] = {
        {false, 79999999u, "deforming 1000 frames holds about 40 MB in memory (the host's keys of 100 objects for every "
                           "frame), more than half of this machine's 80 MB; deform fewer frames (--frames)"},
        {true, 5679999999u, "deforming 1000 frames holds about 2.8 GB in memory (the host's keys of 100 objects for every "
                            "frame, and every frame's 10000 points until the glb is written), more than half of this "
                            "machine's 5.7 GB; deform fewer frames (--frames)"},
    };
    for (const auto& c : cases) {
        try {
            vorlane::CheckDeformFitsInMemory(100, 10000, 1000, c.glb, c.memory);
            ADD_FAILURE() << "a run of more than half the memory went on";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.said);
        }
    }
    EXPECT_NO_THROW(vorlane::CheckDeformFitsInMemory(100, 10000, 1000, true, 0)) << "memory unknown: no refusal";
}
