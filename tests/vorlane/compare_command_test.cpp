// `vorlane compare` on real models from assimp-testmodels: every number of its table checked
// against the two methods' OBJ frames written by `vorlane deform` (welded, in world space),
// read back and measured here on their own; the pictures show a mesh in each panel; the page and its files are all there.
#include <gtest/gtest.h>
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include "io/import_model.h"
#include "obj_reader.h"
#include "rig/pose.h"
#include "test_paths.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using vorlane::Vec3;
using vorlane_test::ObjObject;
using vorlane_test::Quote;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last four columns stay text because an empty field has a meaning: an open mesh has no
// volume, and a row may have no jump or no bone. Converting them here would make std::stod throw
// on an empty field.
struct CsvRow {
    int frame = 0;
    std::string mesh;
    double largest = 0, mean = 0, largestFraction = 0, meanFraction = 0;
    std::string lbsVolume, dqsVolume, jump, bone;
};

std::vector<CsvRow> ReadCsv(const std::string& path) {
    std::istringstream in(ReadAll(path));
    std::string line;
    std::getline(in, line);
    // Fields are picked by position below, so a renamed or reordered column has to fail here
    // before its values are read as something else.
    EXPECT_EQ(line, "frame,mesh,largest_distance,mean_distance,largest_fraction,mean_fraction,lbs_volume_ratio,"
                    "dqs_volume_ratio,jump,bone");
    std::vector<CsvRow> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string v; std::getline(fields, v, ',');) f.push_back(v);
        // getline yields no last field after a trailing comma: "a,b," gives two fields, not three.
        // The bone is the last column and may be empty, so its empty field is added by hand.
        if (line.back() == ',') f.push_back("");
        EXPECT_EQ(f.size(), 10u) << line;
        // The expectation above only records a failure, so a malformed row must be skipped before
        // f[9] is read.
        if (f.size() != 10) continue;
        rows.push_back({std::stoi(f[0]), f[1], std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5]), f[6],
                        f[7], f[8], f[9]});
    }
    return rows;
}

// Six times the signed volume of a polygon mesh, each face fanned into triangles, OBJ indices.
double SixVolume(const std::vector<Vec3>& p, const std::vector<std::vector<long>>& faces) {
    double sum = 0.0;
    // A face is split into triangles that share its first corner: 1 2 3 4 becomes 1 2 3 and 1 3 4.
    // A face of fewer than three corners adds nothing.
    for (const std::vector<long>& f : faces)
        for (size_t k = 1; k + 1 < f.size(); ++k) {
            // OBJ counts points from 1, so each index is lowered by one.
            const Vec3 a = p[size_t(f[0] - 1)], b = p[size_t(f[k] - 1)], c = p[size_t(f[k + 1] - 1)];
            // This is a · (b × c), six times the signed volume of the tetrahedron from the origin
            // to the triangle. Over a closed mesh the parts outside cancel, so the sum does not
            // depend on where the origin lies; a unit cube gives 6 or -6, depending on the
            // winding. The callers divide two such sums, so both the factor and the sign drop out.
            sum += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
        }
    return sum;
}

// A mesh's bind-pose points placed in the scene by its node's rest transform.
std::vector<Vec3> Placed(const std::vector<Vec3>& points, const std::vector<vorlane::Mat4>& globals, int node) {
    std::vector<Vec3> placed;
    // A negative node index means that the mesh has no node, and its points are taken as they are.
    for (const Vec3& p : points) placed.push_back(node < 0 ? p : vorlane::Apply(p, globals[size_t(node)]));
    return placed;
}

// The model's size: the diagonal of the box around every skinned mesh's bind-pose points.
double BindSize(const vorlane::Model& model) {
    // The box starts inside out, so the first point sets both corners whatever its coordinates.
    Vec3 lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    const std::vector<vorlane::Mat4> rest = vorlane::RestGlobals(model);
    for (const vorlane::Mesh& m : model.meshes)
        if (m.Skinned())
            for (const Vec3& p : Placed(m.points, rest, m.node)) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
    // The diagonal is the unit for the table's fraction columns: a box of 3 by 4 by 12 has size
    // 13, so a distance of 1.3 is a fraction of 0.1.
    return vorlane::Length(hi - lo);
}

// Mesh pixels (not the light background) in a band across the middle of one panel.
int PanelMeshPixels(const std::string& png, int panel, int panels) {
    // Cairo reports a file it can't read through the surface's status and not by a null pointer,
    // so the status is what has to be checked.
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
    const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
    // A row may be padded, so rows are stepped by the stride in bytes, and only then is the
    // address read as 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int count = 0;
    // The middle half of the height is scanned, less 30 pixels at the panel's left and 110 at its
    // right. In a picture 1200 wide with three panels, panel 1 runs from 400 to 800 and x goes
    // from 430 to 689.
    for (int y = height / 4; y < 3 * height / 4; ++y)
        for (int x = panel * width / panels + 30; x < (panel + 1) * width / panels - 110; ++x) {
            // Cairo stores a pixel as one 32-bit number in the machine's byte order, so shifting
            // the whole number finds the colours on any machine, which reading single bytes would
            // not.
            const uint32_t px = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            const int r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
            // The distance is summed over the three channels and must exceed 30, so slight shading
            // of the background isn't counted: (236, 235, 231) is exactly 30 away and is left out.
            if (std::abs(r - 246) + std::abs(g - 245) + std::abs(b - 241) > 30) ++count;
        }
    cairo_surface_destroy(s);
    return count;
}

struct ModelCase {
    const char* file;
    const char* options;  // for compare and deform alike
    bool closed;  // its one skinned mesh bounds a volume
};
// GoogleTest finds this overload by the type's namespace and uses it in its reports; without it a
// parameter would be printed as raw bytes.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.file; }

class CompareCommand : public ::testing::TestWithParam<ModelCase> {};

}  // namespace

TEST_P(CompareCommand, TableAgreesWithBothMethodsObjFramesAndEveryFileIsWritten) {
    const ModelCase& mc = GetParam();
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string model = vorlane_test::TestModel(mc.file);
    const std::string out = scratch + "/compare", lbsDir = scratch + "/lbs", dqsDir = scratch + "/dqs";
    const std::string frames = std::string(" ") + mc.options;

    const vorlane_test::ToolRun run = vorlane_test::RunTool("compare " + Quote(model) + " --out " + Quote(out) + frames, scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    // The method's name is also the name of its folder, which is how lbsDir and dqsDir come to be
    // filled. The frames and other options are the same as for compare, or the tables could not
    // agree.
    for (const char* method : {"lbs", "dqs"}) {
        const vorlane_test::ToolRun deform = vorlane_test::RunTool(
            "deform " + Quote(model) + " --method " + method + " --out " + Quote(scratch + "/" + method) + frames, scratch);
        ASSERT_EQ(deform.status, 0) << deform.err;
    }

    // The model is imported again in the test itself, so size, bind volume and mesh names are not
    // taken from the output being checked.
    const vorlane::Model source = vorlane::ImportModel(model);
    const double size = BindSize(source);
    // The pointers refer to meshes inside `source`, which must outlive them. Their order matters:
    // object m of an OBJ frame is taken to be skinned mesh m.
    std::vector<const vorlane::Mesh*> skinned;
    for (const vorlane::Mesh& m : source.meshes)
        if (m.Skinned()) skinned.push_back(&m);

    const std::vector<CsvRow> rows = ReadCsv(out + "/compare.csv");
    std::map<int, size_t> rowsPerFrame;
    for (const CsvRow& r : rows) ++rowsPerFrame[r.frame];
    size_t checked = 0;
    for (const auto& entry : fs::directory_iterator(lbsDir)) {
        const std::string name = entry.path().filename().string();
        // The frame number is read from behind the first underscore, and stoi stops at the dot:
        // "_0012.obj" gives 12.
        const int frame = std::stoi(name.substr(name.find('_') + 1));
        const std::vector<ObjObject> lbs = vorlane_test::ReadObj(entry.path().string());
        const std::vector<ObjObject> dqs = vorlane_test::ReadObj(dqsDir + "/" + name);
        ASSERT_EQ(lbs.size(), skinned.size());
        ASSERT_EQ(dqs.size(), skinned.size());
        // Indexing the map adds a zero for a frame that has no rows, so a frame missing from the
        // table fails here.
        EXPECT_EQ(rowsPerFrame[frame], skinned.size()) << "frame " << frame;
        for (size_t m = 0; m < skinned.size(); ++m) {
            // Rows are found by frame and mesh name, so the skinned meshes of a test model need
            // names of their own; of two alike, only the first row would be found.
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const CsvRow& r) {
                return r.frame == frame && r.mesh == skinned[m]->name;
            });
            ASSERT_NE(row, rows.end()) << "frame " << frame << " mesh " << skinned[m]->name;
            double largest = 0.0, sum = 0.0;
            // Points are paired by index, which needs equal counts in both files. This holds
            // because both runs weld the same model.
            ASSERT_EQ(lbs[m].points.size(), dqs[m].points.size());
            for (size_t p = 0; p < lbs[m].points.size(); ++p) {
                const double d = vorlane::Length(lbs[m].points[p] - dqs[m].points[p]);
                largest = std::max(largest, d);
                sum += d;
            }
            const double mean = sum / static_cast<double>(lbs[m].points.size());
            // Distances are in the model's own units, so the tolerance grows with its size: 1e-7
            // for a model 100 across. The fractions are already divided by the size and take a
            // plain 1e-9.
            const double tolerance = 1e-9 * size;
            EXPECT_NEAR(row->largest, largest, tolerance) << "frame " << frame;
            EXPECT_NEAR(row->mean, mean, tolerance) << "frame " << frame;
            EXPECT_NEAR(row->largestFraction, largest / size, 1e-9) << "frame " << frame;
            EXPECT_NEAR(row->meanFraction, mean / size, 1e-9) << "frame " << frame;
            if (mc.closed) {
                // The source's own points and faces: its split points sit where the welded ones do.
                std::vector<std::vector<long>> sourceFaces;
                // The indices of all faces lie in one flat list, and `at` runs on across them:
                // counts 4 and 3 use entries 0 to 3, then 4 to 6. One is added to each because
                // SixVolume expects OBJ's numbering.
                size_t at = 0;
                for (std::int32_t count : skinned[m]->faceCounts) {
                    sourceFaces.emplace_back();
                    for (std::int32_t k = 0; k < count; ++k) sourceFaces.back().push_back(skinned[m]->faceIndices[at++] + 1);
                }
                const double bind =
                    SixVolume(Placed(skinned[m]->points, vorlane::RestGlobals(source), skinned[m]->node), sourceFaces);
                // Both fields must be filled before stod reads them, as it throws on an empty
                // text.
                ASSERT_FALSE(row->lbsVolume.empty() || row->dqsVolume.empty()) << "a closed mesh has volumes";
                // The ratio is the deformed volume over the bind-pose volume, so 1 means that the
                // volume is kept and 0.9 that a tenth is lost.
                EXPECT_NEAR(std::stod(row->lbsVolume), SixVolume(lbs[m].points, lbs[m].faces) / bind, 1e-9);
                EXPECT_NEAR(std::stod(row->dqsVolume), SixVolume(dqs[m].points, dqs[m].faces) / bind, 1e-9);
            } else {
                EXPECT_TRUE(row->lbsVolume.empty() && row->dqsVolume.empty()) << "an open mesh has no volume";
            }
            ++checked;
        }
    }
    // Each measured mesh and frame has found a row, so equal totals mean that the table has no
    // further rows, such as frames that deform did not write.
    EXPECT_EQ(checked, rows.size());
    EXPECT_NE(run.out.find(mc.closed ? "%" : "not closed, so no volume"), std::string::npos) << run.out;

    // An empty or failed panel would hold next to no pixels away from the background, so a low bar
    // of 1000 is enough to show that something was drawn in each.
    for (int panel = 0; panel < 3; ++panel) EXPECT_GT(PanelMeshPixels(out + "/compare.png", panel, 3), 1000) << panel;
    for (int panel = 0; panel < 3; ++panel) EXPECT_GT(PanelMeshPixels(out + "/closeup.png", panel, 3), 1000) << panel;
    for (const char* file : {"plot.png", "closeup.png", "index.html", "models.js", "vorlane-viewer.js", "lbs.glb", "dqs.glb"})
        EXPECT_TRUE(fs::is_regular_file(out + "/" + file)) << file;
    for (const auto& entry : fs::directory_iterator(scratch))
        EXPECT_EQ(entry.path().filename().string().find("vorlane-staging"), std::string::npos) << "staging left behind";
    const std::string page = ReadAll(out + "/index.html");
    for (const char* part : {"<img src=\"compare.png\"", "<img src=\"plot.png\"", "<script src=\"models.js\">",
                             "<script src=\"vorlane-viewer.js\">", "id=\"timeline\"", "id=\"difference\""})
        EXPECT_NE(page.find(part), std::string::npos) << part;
}

INSTANTIATE_TEST_SUITE_P(AssimpTestModels, CompareCommand,
                         ::testing::Values(ModelCase{"FBX/animation_with_skeleton.fbx", "--frames 0:20", true},
                                           ModelCase{"X/Testwuson.X", "--frames 0:23", false},
                                           ModelCase{"X/Testwuson.X", "--anim Wuson_Walk --frames 40:60", false}),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                             // GoogleTest needs names that are unique and made of letters, digits
                             // and underscores. Testwuson.X occurs twice, so the entry at index 2
                             // gets "_walk": X_Testwuson_X and X_Testwuson_X_walk. The suffix
                             // depends on the position in the list above, so a reordering has to
                             // change it too.
                             std::string name = std::string(info.param.file) + (info.index == 2 ? "_walk" : "");
                             // The cast matters because isalnum is undefined for a negative char.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A joint turned a whole turn in 48 frames: past 180° (frame 24 to 25) the dual quaternion blend
// flips; the table flags that frame for VorlaneOp alone, and it gets a picture of its own.
TEST(CompareCommand, FullTurnIsFlaggedAtTheFlipWithAPictureOnThePage) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string out = scratch + "/compare";
    const vorlane_test::ToolRun run =
        vorlane_test::RunTool("compare " + Quote(vorlane_test::Fixture("full_turn.gltf")) + " --out " + Quote(out), scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::pair<int, std::string>> jumps;
    for (const CsvRow& r : ReadCsv(out + "/compare.csv"))
        if (!r.jump.empty()) jumps.emplace_back(r.frame, r.jump);
    // The turn advances 360 / 48 = 7.5° a frame, so frame 24 stands at 180° and frame 25 at
    // 187.5°. Exactly one row may carry a jump, and its text must be "dqs" alone, as the linear
    // blend has no flip there.
    EXPECT_EQ(jumps, (std::vector<std::pair<int, std::string>>{{25, "dqs"}}));
    // The frame number in the picture's name is padded to four digits: 25 becomes 0025.
    EXPECT_TRUE(fs::is_regular_file(out + "/jump_0025.png"));
    EXPECT_NE(ReadAll(out + "/index.html").find("<img src=\"jump_0025.png\""), std::string::npos);
    EXPECT_NE(run.out.find("1 frame with a jump"), std::string::npos) << run.out;
    // Warned of as deform warns, in the welded points' numbering, with the bone that moves the point.
    for (const char* part : {"between frames 24 and 25 (1 point; welded point ", " of mesh 'two_joint_mesh' moves ",
                             "' weighs most on it): the dual quaternion blend flips there"})
        EXPECT_NE(run.err.find(part), std::string::npos) << part << "\n" << run.err;
    EXPECT_NE(ReadAll(out + "/index.html").find("the dual quaternion blend flips there"), std::string::npos);
    // Only point 0 (1, 0, 0), 50/50 on "rest" and "turn", lies apart under the two methods: the
    // table names the same bone of it as the warning, and none at frame 0, where they agree.
    for (const CsvRow& r : ReadCsv(out + "/compare.csv")) {
        if (r.frame == 0) {
            EXPECT_EQ(r.bone, "");
        }
        if (r.frame != 25) continue;
        // The two weights are equal, so either bone is a right answer. What must hold is that the
        // table, the warning and the page all settle the tie the same way.
        EXPECT_TRUE(r.bone == "rest" || r.bone == "turn") << r.bone;
        EXPECT_NE(run.err.find("bone '" + r.bone + "' weighs most on it"), std::string::npos) << run.err;
        EXPECT_NE(ReadAll(out + "/index.html").find("<td class=\"name\">" + r.bone + "</td></tr>"), std::string::npos);
    }
}
