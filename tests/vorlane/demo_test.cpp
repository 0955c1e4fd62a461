// The demo: the linear envelope collapses under twist, VorlaneOp keeps the volume, and the
// picture shows it; checked against the closed-form measures of a twisted cylinder.
#include <gtest/gtest.h>
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include "cli/commands.h"
#include "rig/demo_scene.h"
#include "view/measures.h"
#include "view/mesh_render.h"
#include "test_paths.h"
#include "tool_error.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Mesh pixels in one row of a panel of the picture: those that are not the light background.
int MeshPixelsInRow(cairo_surface_t* png, int row, int fromX, int toX) {
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    int count = 0;
    for (int x = fromX; x < toX; ++x) {
        const auto* px = reinterpret_cast<const uint32_t*>(data + row * stride) + x;
        const int r = (*px >> 16) & 0xff, g = (*px >> 8) & 0xff, b = *px & 0xff;
        if (std::abs(r - 246) + std::abs(g - 245) + std::abs(b - 241) > 30) ++count;
    }
    return count;
}

vorlane::Arguments DemoArguments(const std::string& out) {
    vorlane::Arguments args;
    args.command = "demo";
    args.out = out;
    args.plugin = VORLANE_PLUGIN_PATH;
    return args;
}

}  // namespace

TEST(Demo, RestCylinderIsClosedAndOutwardFacing) {
    const vorlane::DemoScene demo = vorlane::MakeDemoScene();
    const vorlane::Mesh& rest = demo.model.meshes[0];
    // A prism on a regular 72-gon of circumradius 1, 6 long.
    const double want = 72.0 / 2.0 * std::sin(2 * kPi / 72.0) * 6.0;
    EXPECT_NEAR(vorlane::EnclosedVolume(rest.points, rest.faceCounts, rest.faceIndices), want, 1e-9);
    EXPECT_NEAR(vorlane::RingRadius(rest.points, demo.midRing), 1.0, 1e-12);
}

TEST(Demo, LinearEnvelopeCollapsesUnderTwistWhileVorlaneOpKeepsTheVolume) {
    const std::string out = vorlane_test::ScratchDir();
    vorlane::Arguments args = DemoArguments(out);
    std::ostringstream table, messages;
    vorlane::Console console{table, messages, false};
    const std::vector<vorlane::DemoRow> rows = vorlane::RunDemo(args, console);
    ASSERT_FALSE(rows.empty());

    double previousLbsVolume = 1.0 + 1e-9;
    bool reached180 = false;
    for (const vorlane::DemoRow& r : rows) {
        if (r.bendDegrees > 0.0) break;  // the twist phase only
        // The half-height ring sits 50/50 between a joint at rest and one turned by θ: the
        // linear blend of the two turned copies of a point is at cos(θ/2) of its distance.
        const double halfTwist = r.twistDegrees * kPi / 360.0;
        EXPECT_NEAR(r.lbsRadius, std::cos(halfTwist), 1e-3) << "frame " << r.frame;
        EXPECT_NEAR(r.dqsRadius, 1.0, 1e-6) << "frame " << r.frame;
        EXPECT_NEAR(r.dqsVolume, 1.0, 0.02) << "frame " << r.frame;
        EXPECT_LT(r.lbsVolume, previousLbsVolume) << "frame " << r.frame;
        previousLbsVolume = r.lbsVolume;
        if (r.twistDegrees == 180.0) {
            reached180 = true;
            EXPECT_LT(r.lbsVolume, 0.9) << "the linear envelope should have lost volume";
        }
    }
    EXPECT_TRUE(reached180);
    EXPECT_NE(table.str().find("linear (envelope)"), std::string::npos);
    EXPECT_NE(table.str().find("dual quaternion (VorlaneOp)"), std::string::npos);

    for (const char* method : {"lbs", "dqs"})
        for (const vorlane::DemoRow& r : rows) {
            char name[40];
            std::snprintf(name, sizeof name, "/%s/frame_%04d.obj", method, r.frame);
            EXPECT_TRUE(std::filesystem::is_regular_file(out + name)) << name;
        }

    // In the picture the mid-section of the linear envelope is pinched to almost nothing,
    // while VorlaneOp's is as wide as the cylinder.
    cairo_surface_t* png = cairo_image_surface_create_from_png((out + "/demo.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    vorlane::RenderView layout;  // the panels' size as the demo draws them
    ASSERT_EQ(w, 2 * layout.panelWidth);
    ASSERT_EQ(h, layout.panelHeight);
    int lbsWidth = 1 << 30, dqsWidth = 0;
    const int midRow = (h + 110) / 2;  // the middle of the drawing area under the header
    for (int row = midRow - 4; row <= midRow + 4; ++row) {
        lbsWidth = std::min(lbsWidth, MeshPixelsInRow(png, row, 0, w / 2));
        dqsWidth = std::max(dqsWidth, MeshPixelsInRow(png, row, w / 2, w));
    }
    cairo_surface_destroy(png);
    EXPECT_GT(dqsWidth, 100);
    EXPECT_LT(lbsWidth, dqsWidth / 10);
}

// The demo's files go through the run's staging: a second demo into the same folder is another
// run's output and is refused unless --overwrite, which replaces lbs/, dqs/ and demo.png whole.
TEST(Demo, ASecondDemoIntoTheSameFolderNeedsOverwrite) {
    const std::string out = vorlane_test::ScratchDir() + "/demo";
    vorlane::Arguments args = DemoArguments(out);
    std::ostringstream table, messages;
    vorlane::Console console{table, messages, false};
    vorlane::RunDemo(args, console);
    std::filesystem::remove(out + "/lbs/frame_0003.obj");  // so that replacing lbs/ whole shows
    try {
        vorlane::RunDemo(args, console);
        ADD_FAILURE() << "the second demo wrote over the first";
    } catch (const vorlane::ToolError& e) {
        const int frames = vorlane::MakeDemoScene().lastFrame + 1;  // in lbs/ and dqs/, less the one removed
        EXPECT_NE(std::string(e.what()).find("already holds " + std::to_string(2 * frames - 1) + " files of another run"),
                  std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(out + "/lbs/frame_0003.obj"));
    args.overwrite = true;
    vorlane::RunDemo(args, console);
    EXPECT_TRUE(std::filesystem::exists(out + "/lbs/frame_0003.obj"));
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(out).parent_path()))
        entries.push_back(e.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{"demo"});
    entries.clear();
    for (const auto& e : std::filesystem::directory_iterator(out)) entries.push_back(e.path().filename());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"demo.png", "dqs", "lbs"}));
}
