// The hand-made two-joint glTF through the whole tool: the blend's 45° case point by point,
// against positions worked out by hand from the joint's known rotation.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <sstream>
#include "cli/commands.h"
#include "obj_reader.h"
#include "test_paths.h"

using vorlane::Vec3;

namespace {

const double kHalfRoot2 = std::sqrt(0.5);

struct Expected {
    const char* method;
    int frame;  // at 24 fps: the joint "turn" is at 90° · frame / 24 about z
    Vec3 points[4];
};

// Point 0 (1,0,0) is 50/50 between the joint at rest and the turning one, point 1 (0,2,0) is
// on the resting joint, point 2 (2,0,0) on the turning one, point 3 (0,0,1) 50/50 on the axis.
const Expected kCases[] = {
    {"dqs", 0, {{1, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0, 1}}},
    {"dqs", 24, {{kHalfRoot2, kHalfRoot2, 0}, {0, 2, 0}, {0, 2, 0}, {0, 0, 1}}},  // turned by half of 90°
    {"dqs", 12, {{std::cos(M_PI / 8), std::sin(M_PI / 8), 0}, {0, 2, 0}, {2 * kHalfRoot2, 2 * kHalfRoot2, 0}, {0, 0, 1}}},
    {"lbs", 24, {{0.5, 0.5, 0}, {0, 2, 0}, {0, 2, 0}, {0, 0, 1}}},  // the linear blend cuts the corner
};

}  // namespace

TEST(TwoJoints, DeformWritesTheHandComputedPointsForEachMethod) {
    for (const Expected& c : kCases) {
        const std::string out = vorlane_test::ScratchDir() + "/" + c.method;
        std::ostringstream stdoutText, stderrText;
        vorlane::Console console{stdoutText, stderrText, false};
        const std::string frames = std::to_string(c.frame) + ":" + std::to_string(c.frame);
        const int status = vorlane::RunCli({"deform", vorlane_test::Fixture("two_joints.gltf"), "--out", out,
                                            "--frames", frames, "--method", c.method, "--plugin", VORLANE_PLUGIN_PATH},
                                           console);
        ASSERT_EQ(status, 0) << stderrText.str();
        EXPECT_NE(stdoutText.str().find("deformed 1 frame"), std::string::npos) << stdoutText.str();

        char name[32];
        std::snprintf(name, sizeof name, "/frame_%04d.obj", c.frame);
        const auto objects = vorlane_test::ReadObj(out + name);
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0].name, "two_joint_mesh");
        ASSERT_EQ(objects[0].points.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const Vec3 got = objects[0].points[i], want = c.points[i];
            EXPECT_NEAR(got.x, want.x, 1e-6) << c.method << " frame " << c.frame << " point " << i;
            EXPECT_NEAR(got.y, want.y, 1e-6) << c.method << " frame " << c.frame << " point " << i;
            EXPECT_NEAR(got.z, want.z, 1e-6) << c.method << " frame " << c.frame << " point " << i;
        }
        EXPECT_EQ(objects[0].faces, (std::vector<std::vector<long>>{{1, 2, 4}, {1, 4, 3}}));
    }
}

TEST(TwoJoints, WholeAnimationByDefaultWithOneFilePerFrame) {
    const std::string out = vorlane_test::ScratchDir() + "/all";
    std::ostringstream stdoutText, stderrText;
    vorlane::Console console{stdoutText, stderrText, false};
    ASSERT_EQ(vorlane::RunCli({"deform", vorlane_test::Fixture("two_joints.gltf"), "--out", out, "--fps", "10"}, console), 0)
        << stderrText.str();
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    std::vector<std::string> want;  // one second at 10 fps: frames 0 to 10
    for (int f = 0; f <= 10; ++f) want.push_back("frame_00" + std::string(f < 10 ? "0" : "") + std::to_string(f) + ".obj");
    EXPECT_EQ(files, want);
    // Frame 5 is at 0.5 s, the joint at 45°: point 2 on it turned by 45°.
    const auto objects = vorlane_test::ReadObj(out + "/frame_0005.obj");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NEAR(objects[0].points[2].x, 2 * kHalfRoot2, 1e-6);
    EXPECT_NEAR(objects[0].points[2].y, 2 * kHalfRoot2, 1e-6);
    // The host log reached the user: the plug-in's load banner at least, when it was loaded here.
    EXPECT_NE(stdoutText.str().find("11 frames"), std::string::npos) << stdoutText.str();
}
