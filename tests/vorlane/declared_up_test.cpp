// The up axis a file declares: read on import (make_up_axis_fbx.py's boxes, whose points alone
// would be taken for y up), passed on from the importer, printed by info, and chosen for the
// pictures and page after --up and before the guess from the points.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include "cli/commands.h"
#include "io/import_model.h"
#include "io/model_serialization.h"
#include "output_files.h"
#include "rig/mat4.h"
#include "rig/pose.h"
#include "test_paths.h"
#include "tool_run.h"
#include "tool_error.h"
#include "view/up_axis.h"

using vorlane::Vec3;

namespace {

void ExpectVec(const Vec3& a, const Vec3& b, const std::string& what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

using CliRun = vorlane_test::ToolRun;
const auto Cli = vorlane_test::RunInProcess;

// The "up" the page's models.js gives, as written: "[0, 0, 1]".
std::string PageUp(const std::string& dir) {
    const std::string js = vorlane_test::ReadFile(dir + "/models.js");
    const size_t at = js.find("\"up\": [");
    if (at == std::string::npos) return "none";
    const size_t from = at + 6;
    return js.substr(from, js.find(']', from) + 1 - from);
}

}  // namespace

TEST(DeclaredUp, ReadFromTheFileInTheToolsWorldSpace) {
    struct Case {
        const char* file;
        bool declared;
        Vec3 up;
    };
    const Case cases[] = {
        {"z_up_box.fbx", true, {0, 0, 1}},        // FBX: named in GlobalSettings, the scene left as it is
        {"minus_y_up_box.fbx", true, {0, -1, 0}},
        {"z_up_quad.dae", true, {0, 1, 0}},       // Collada: the importer turns Z_UP onto +y
        {"two_joints.gltf", true, {0, 1, 0}},     // glTF: +y by the format
    };
    for (const Case& c : cases) {
        const vorlane::Model m = vorlane::ImportModel(vorlane_test::Fixture(c.file));
        ASSERT_EQ(m.declaredUp.has_value(), c.declared) << c.file;
        if (c.declared) ExpectVec(m.declaredUp->up, c.up, c.file);
    }
    EXPECT_FALSE(vorlane::ImportModel(vorlane_test::TestModel("X/Testwuson.X")).declaredUp) << "DirectX declares none";
    // The Collada quad stands 2 tall along z in the file: in the tool's world space it stands along +y.
    const vorlane::Model quad = vorlane::ImportModel(vorlane_test::Fixture("z_up_quad.dae"));
    ASSERT_EQ(quad.meshes.size(), 1u);
    const Vec3 top = vorlane::Apply(quad.meshes[0].points[2], vorlane::RestGlobals(quad)[quad.meshes[0].node]);
    EXPECT_NEAR(vorlane::Length(top - Vec3{1, 2, 0}), 0.0, 1e-6);
}

TEST(DeclaredUp, ChosenAfterTheOptionAndBeforeTheGuess) {
    // Standing on the ground along z: the guess says z.
    const std::vector<Vec3> standingZ = {{-0.3, -0.2, 0}, {0.3, 0.2, 1.8}};
    struct Case {
        const char* what;
        std::string option;
        std::optional<Vec3> declared;
        Vec3 up;
    };
    const Case cases[] = {
        {"the option first", "x", Vec3{0, -1, 0}, {1, 0, 0}},
        {"then the declared up", "", Vec3{0, -1, 0}, {0, -1, 0}},
        {"a declared y over points that stand along z", "", Vec3{0, 1, 0}, {0, 1, 0}},
        {"then the guess", "", std::nullopt, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const vorlane::SceneAxes axes = vorlane::ChooseAxes(c.option, c.declared, {&standingZ});
        ExpectVec(axes.up, c.up, c.what);
        ExpectVec(axes.front, vorlane::AxesForUp(c.up).front, c.what);
    }
}

TEST(DeclaredUp, TheBoxesPicturesAndPageStandAsTheFileSays) {
    const std::string dir = vorlane_test::ScratchDir();
    struct Case {
        const char* file;
        std::vector<std::string> options;
        const char* pageUp;
        const char* infoLine;
    };
    const Case cases[] = {
        {"z_up_box.fbx", {}, "[0, 0, 1]", "up axis: z, from the file's FBX GlobalSettings (UpAxis 2, UpAxisSign 1)"},
        {"minus_y_up_box.fbx", {}, "[0, -1, 0]",
         "up axis: -y, from the file's FBX GlobalSettings (UpAxis 1, UpAxisSign -1)"},
        {"z_up_box.fbx", {"--up", "y"}, "[0, 1, 0]", nullptr},  // --up still decides
    };
    int run = 0;
    for (const Case& c : cases) {
        const std::string out = dir + "/rom" + std::to_string(run++);
        std::vector<std::string> args = {"rom", vorlane_test::Fixture(c.file), "--out", out, "--angles", "90",
                                         "--plugin", VORLANE_PLUGIN_PATH};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun rom = Cli(args);
        ASSERT_EQ(rom.status, 0) << c.file << rom.err;
        EXPECT_EQ(PageUp(out), c.pageUp) << c.file;
        if (!c.infoLine) continue;
        const CliRun info = Cli({"info", vorlane_test::Fixture(c.file)});
        ASSERT_EQ(info.status, 0) << info.err;
        EXPECT_NE(info.out.find(std::string("\n") + c.infoLine + "; compare and rom use it unless given --up\n"),
                  std::string::npos)
            << info.out;
    }
    // A file that declares nothing has no such line.
    EXPECT_EQ(Cli({"info", vorlane_test::TestModel("X/Testwuson.X")}).out.find("up axis"), std::string::npos);
}

TEST(DeclaredUp, PassedOnFromTheImporterAndMalformedOnesRefused) {
    vorlane::Model m;
    m.path = "m";
    EXPECT_FALSE(vorlane::DeserializeModel(vorlane::SerializeModel(m)).declaredUp);
    m.declaredUp = vorlane::DeclaredUp{{0, 0, -1}, "the file's FBX GlobalSettings (UpAxis 2, UpAxisSign -1)"};
    const std::string bytes = vorlane::SerializeModel(m);
    const vorlane::Model back = vorlane::DeserializeModel(bytes);
    ASSERT_TRUE(back.declaredUp);
    ExpectVec(back.declaredUp->up, {0, 0, -1}, "round trip");
    EXPECT_EQ(back.declaredUp->source, m.declaredUp->source);

    // After the path's length and byte: whether there is an up, then its three coordinates.
    const size_t flag = sizeof(std::uint64_t) + 1, up = flag + 1;
    const auto withUp = [&](double x, double y, double z) {
        std::string b = bytes;
        const double v[3] = {x, y, z};
        std::memcpy(&b[up], v, sizeof v);
        return b;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string badFlag = bytes;
    badFlag[flag] = 2;
    const std::pair<const char*, std::string> malformed[] = {
        {"a flag that is neither 0 nor 1", badFlag},
        {"half an axis", withUp(0, 0, 0.5)},
        {"two axes at once", withUp(1, 0, 1)},
        {"no axis", withUp(0, 0, 0)},
        {"not a number", withUp(nan, 0, 0)},
        {"cut short", bytes.substr(0, up + 8)},
    };
    for (const auto& [what, b] : malformed) EXPECT_THROW(vorlane::DeserializeModel(b), vorlane::ToolError) << what;
}
