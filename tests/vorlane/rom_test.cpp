// `vorlane rom`: the range of motion of every joint from the bind pose, with both methods.
// The tube fixture is worked out by hand (make_twist_tube.py); the joints' axes and poses are
// checked on a small hand-made rig; real rigs without an animation run too.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <sstream>
#include "cli/commands.h"
#include "output_files.h"
#include "rig/skin_binding.h"
#include "rom/rom_joints.h"
#include "rom/rom_poses.h"
#include "test_paths.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using vorlane::Vec3;

namespace {

struct RomRow {
    std::string joint, motion;
    double angle = 0, largest = 0, fraction = 0;
    std::string lbsVolume, dqsVolume;  // empty for an open mesh
};

std::vector<RomRow> ReadRomCsv(const std::string& path) {
    std::istringstream in(vorlane_test::ReadFile(path));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "joint,motion,angle_deg,largest_distance,largest_distance_fraction,volume_lbs,volume_dqs");
    std::vector<RomRow> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string v; std::getline(fields, v, ',');) f.push_back(v);
        if (!line.empty() && line.back() == ',') f.push_back("");
        EXPECT_EQ(f.size(), 7u) << line;
        if (f.size() != 7) continue;
        rows.push_back({f[0], f[1], std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), f[5], f[6]});
    }
    return rows;
}

using RomRun = vorlane_test::ToolRun;

RomRun Rom(std::vector<std::string> args) {
    args.insert(args.begin(), "rom");
    args.insert(args.end(), {"--plugin", VORLANE_PLUGIN_PATH});
    return vorlane_test::RunInProcess(args);
}

}  // namespace

// The tube: 2 long, radius 0.25, "tip" at x = 1 weighing 0 at x = 0.5 up to 1 at x = 1.5.
TEST(Rom, TwistTubeGivesTheHandWorkedNumbersForEveryJointMotionAndAngle) {
    const std::string dir = vorlane_test::ScratchDir() + "/rom";
    const RomRun run = Rom({vorlane_test::Fixture("twist_tube.gltf"), "--out", dir, "--angles", "180,-180,90"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<RomRow> rows = ReadRomCsv(dir + "/rom.csv");

    // Joint after joint, twist then the bends, angles ascending; the bone lies along x, so it
    // bends about y and z.
    std::vector<std::string> want, got;
    for (const char* joint : {"root", "tip"})
        for (const char* motion : {"twist", "bend_y", "bend_z"})
            for (const char* angle : {"-180", "90", "180"}) want.push_back(std::string(joint) + " " + motion + " " + angle);
    for (const RomRow& r : rows) got.push_back(r.joint + " " + r.motion + " " + std::to_string(int(r.angle)));
    ASSERT_EQ(got, want);

    const double size = std::sqrt(2.0 * 2.0 + 0.5 * 0.5 + 0.5 * 0.5);  // the bounding box's diagonal
    for (const RomRow& r : rows) {
        const std::string where = r.joint + " " + r.motion + " " + std::to_string(r.angle);
        EXPECT_NEAR(r.fraction, r.largest / size, 1e-12) << where;
        ASSERT_FALSE(r.lbsVolume.empty() || r.dqsVolume.empty()) << where << ": the tube is closed";
        if (r.joint == "root") {  // the whole tube turns rigidly: both methods are the same
            EXPECT_LT(r.largest, 1e-12) << where;
            EXPECT_NEAR(std::stod(r.lbsVolume), 1.0, 1e-12) << where;
            EXPECT_NEAR(std::stod(r.dqsVolume), 1.0, 1e-12) << where;
        } else if (r.motion == "twist" && std::fabs(r.angle) == 180) {
            // The linear blend puts the middle ring on the axis, the dual quaternion turns it by
            // 90° at its radius: they lie the radius apart. The blend zone keeps a third of its
            // volume with the linear blend; the dual quaternion keeps the tube's but for what
            // turning its rings by up to 28° against each other costs 16-sided rings (under 3 %).
            EXPECT_NEAR(r.largest, 0.25, 1e-9) << where;
            EXPECT_NEAR(std::stod(r.lbsVolume), 2.0 / 3.0, 1e-9) << where;
            EXPECT_NEAR(std::stod(r.dqsVolume), 1.0, 0.03) << where;
        } else {
            EXPECT_GT(r.largest, 0.01) << where;
            EXPECT_GT(std::stod(r.dqsVolume), std::stod(r.lbsVolume)) << where;
        }
    }
    EXPECT_EQ(vorlane_test::Listing(dir),
              (std::vector<std::string>{"dqs.glb", "index.html", "lbs.glb", "models.js", "rom.csv", "rom_00_root.png",
                                        "rom_01_tip.png", "three.js-LICENSE.txt", "vorlane-viewer.js"}));
    // The root turns the tube rigidly: the methods agree there, and the line says so.
    EXPECT_NE(run.out.find("range of motion of 2 joints"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nroot                agree "), std::string::npos) << run.out;
    // The page labels each frame with its pose.
    EXPECT_NE(vorlane_test::ReadFile(dir + "/models.js").find("\"labels\": [\"root twist -180\u00b0\""), std::string::npos);
}

TEST(Rom, RigsWithoutAnimationRunAndOpenMeshesHaveNoVolume) {
    const std::string dir = vorlane_test::ScratchDir();
    // SimpleCube has two joints and no animation; the default angles are every 45° but 0.
    const RomRun cube = Rom({vorlane_test::TestModel("MD5/SimpleCube.md5mesh"), "--out", dir + "/cube"});
    ASSERT_EQ(cube.status, 0) << cube.err;
    const std::vector<RomRow> rows = ReadRomCsv(dir + "/cube/rom.csv");
    ASSERT_EQ(rows.size(), 2u * 3u * 8u);
    EXPECT_EQ(rows.front().joint, "root");
    EXPECT_EQ(rows.back().joint, "joint1");
    EXPECT_EQ(rows.front().angle, -180);
    EXPECT_EQ(rows.back().angle, 180);
    for (const RomRow& r : rows) EXPECT_FALSE(r.lbsVolume.empty() || r.dqsVolume.empty()) << "the cube is closed";

    // A second run into the same folder is refused unless told to replace it.
    const RomRun again = Rom({vorlane_test::TestModel("MD5/SimpleCube.md5mesh"), "--out", dir + "/cube", "--angles", "90"});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("--overwrite"), std::string::npos) << again.err;
    EXPECT_EQ(ReadRomCsv(dir + "/cube/rom.csv").size(), rows.size());

    // Two triangles: nothing enclosed, so no volume.
    const RomRun open = Rom({vorlane_test::Fixture("two_joints.gltf"), "--out", dir + "/open", "--angles", "90"});
    ASSERT_EQ(open.status, 0) << open.err;
    const std::vector<RomRow> openRows = ReadRomCsv(dir + "/open/rom.csv");
    ASSERT_EQ(openRows.size(), 2u * 3u);
    for (const RomRow& r : openRows) EXPECT_TRUE(r.lbsVolume.empty() && r.dqsVolume.empty()) << r.joint << " " << r.motion;
}

TEST(Rom, BadAnglesAreRefusedWithWhatIsWrong) {
    const struct {
        const char* angles;
        const char* message;
    } cases[] = {
        {"", "no angle given"},
        {"90,,180", "an empty item"},
        {"ninety", "'ninety' is not a number of degrees"},
        {"90,nan", "'nan' is not a number of degrees"},
        {"inf", "'inf' is not a number of degrees"},
        {"181", "181 is beyond a half turn"},
        {"-180.5", "-180.5 is beyond a half turn"},
        {"45,90,45", "45 is given twice"},
    };
    for (const auto& c : cases) {
        const std::string dir = vorlane_test::ScratchDir() + "/never";
        const RomRun run = Rom({vorlane_test::Fixture("twist_tube.gltf"), "--out", dir, "--angles", c.angles});
        EXPECT_EQ(run.status, 2) << c.angles;
        EXPECT_NE(run.err.find("vorlane: bad angles '" + std::string(c.angles) + "': " + c.message), std::string::npos)
            << c.angles << ": " << run.err;
        EXPECT_FALSE(fs::exists(dir)) << c.angles;
    }
    EXPECT_EQ(Rom({vorlane_test::Fixture("twist_tube.gltf")}).status, 2);  // no --out
}

// A hip with two legs and a spine, as nodes: hip (0,1,0); spine (0,2,0), leaf; legs at
// (±1,0,0), each with a foot below it at (±1,-1,0). Only the leg bones and the spine weigh.
TEST(Rom, JointAxesPointToTheChildrenAndPosesTurnTheJointsBelow) {
    vorlane::Model model;
    model.path = "hand-made";
    const auto node = [&](const char* name, int parent, Vec3 at) {
        vorlane::Node n;
        n.name = name;
        n.parent = parent;
        n.local = vorlane::Translation(at.x, at.y, at.z);
        model.nodes.push_back(n);
    };
    node("armature", -1, {0, 0, 0});
    node("hip", 0, {0, 1, 0});
    node("spine", 1, {0, 1, 0});
    node("leg_l", 1, {1, -1, 0});
    node("foot_l", 3, {0, -1, 0});
    node("leg_r", 1, {-1, -1, 0});
    vorlane::Mesh mesh;
    mesh.name = "body";
    mesh.points = {{0, 1, 0}, {1, 0, 0}, {-1, -1, 0}};
    mesh.faceCounts = {3};
    mesh.faceIndices = {0, 1, 2};
    const std::vector<vorlane::Mat4> rest = {vorlane::Translation(0, 1, 0), vorlane::Translation(0, 2, 0),
                                             vorlane::Translation(1, 0, 0), vorlane::Translation(1, -1, 0),
                                             vorlane::Translation(-1, 0, 0)};
    const char* names[] = {"hip", "spine", "leg_l", "foot_l", "leg_r"};
    for (int b = 0; b < 5; ++b) {
        const vorlane::Mat4& w = rest[size_t(b)];
        mesh.bones.push_back({names[b], b + 1, vorlane::Translation(-w.m[3][0], -w.m[3][1], -w.m[3][2])});
        mesh.influences.push_back({b < 3 ? b : 2, b, 1.0});
    }
    model.meshes.push_back(mesh);
    const vorlane::SkinBinding binding = vorlane::BindSkins(model);
    const std::vector<vorlane::RomJoint> joints = vorlane::FindRomJoints(model, binding);
    ASSERT_EQ(joints.size(), 5u);

    const struct {
        const char* name;
        int parent;
        Vec3 twist;
        std::string bends;
    } want[] = {
        {"hip", -1, {0, -1.0 / 3.0, 0}, "bend_x bend_z"},  // towards the mean of (0,2,0), (1,0,0), (-1,0,0)
        {"spine", 0, {0, 1, 0}, "bend_x bend_z"},          // a leaf: along the bone from the hip
        {"leg_l", 0, {0, -1, 0}, "bend_x bend_z"},         // towards the foot
        {"foot_l", 2, {0, -1, 0}, "bend_x bend_z"},
        {"leg_r", 0, {-1, -1, 0}, "bend_z bend_x"},        // a leaf, from the hip; x and y tie, x first
    };
    for (size_t j = 0; j < joints.size(); ++j) {
        const vorlane::RomJoint& got = joints[j];
        EXPECT_EQ(got.name, want[j].name);
        EXPECT_EQ(got.parentJoint, want[j].parent) << got.name;
        const Vec3 t = (1.0 / vorlane::Length(want[j].twist)) * want[j].twist;
        EXPECT_NEAR(vorlane::Length(got.axes[0] - t), 0.0, 1e-12) << got.name;
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b) EXPECT_NEAR(vorlane::Dot(got.axes[a], got.axes[b]), 0.0, 1e-12) << got.name;
        EXPECT_EQ(vorlane::RomMotionName(got, vorlane::RomMotion::BendFirst) + " " +
                      vorlane::RomMotionName(got, vorlane::RomMotion::BendSecond),
                  want[j].bends)
            << got.name;
    }

    // The left leg bent by 90° about its second bend axis, z: the foot swings from below the
    // leg to beside it, the rest stays.
    const vorlane::RomPose pose{2, vorlane::RomMotion::BendSecond, 90.0};
    ASSERT_NEAR(vorlane::Length(joints[2].axes[2] - Vec3{0, 0, 1}), 0.0, 1e-12);
    const std::vector<vorlane::Mat4> posed = vorlane::PosedDeformers(model, binding, joints, pose);
    ASSERT_EQ(posed.size(), 5u);
    const auto at = [&](size_t d) { return vorlane::Apply(Vec3{}, posed[d]); };
    EXPECT_NEAR(vorlane::Length(at(0) - Vec3{0, 1, 0}), 0.0, 1e-12);   // hip
    EXPECT_NEAR(vorlane::Length(at(1) - Vec3{0, 2, 0}), 0.0, 1e-12);   // spine
    EXPECT_NEAR(vorlane::Length(at(2) - Vec3{1, 0, 0}), 0.0, 1e-12);   // the leg turns on itself
    EXPECT_NEAR(vorlane::Length(at(3) - Vec3{2, 0, 0}), 0.0, 1e-12);   // (0,-1) about z by 90° is (1,0)
    EXPECT_NEAR(vorlane::Length(at(4) - Vec3{-1, 0, 0}), 0.0, 1e-12);  // the other leg
    // The foot's own x axis turned with it: to +y.
    EXPECT_NEAR(vorlane::Length(vorlane::Apply(Vec3{1, 0, 0}, posed[3]) - at(3) - Vec3{0, 1, 0}), 0.0, 1e-12);
}
