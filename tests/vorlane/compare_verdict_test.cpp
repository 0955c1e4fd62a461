// What `vorlane compare` concludes on real models whose answer is known: one influence per
// point (BVH/01_01) makes both methods the same rigid motion, so they agree to round-off and
// say so; Testwuson's frames 20 to 26 run past its animation's end, where it holds still, and
// no jump is flagged there.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "test_paths.h"
#include "tool_run.h"

using vorlane_test::Quote;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The CSV's largest_distance column, and its jump column, over every row.
void CsvColumns(const std::string& path, double& largest, std::string& jumps) {
    std::istringstream in(ReadAll(path));
    std::string line;
    std::getline(in, line);
    largest = 0.0;
    jumps.clear();
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string v; std::getline(fields, v, ',');) f.push_back(v);
        if (line.back() == ',') f.push_back("");
        ASSERT_EQ(f.size(), 10u) << line;
        largest = std::max(largest, std::stod(f[2]));
        jumps += f[8];
    }
}

}  // namespace

TEST(CompareVerdict, OneInfluencePerPointAgreesAndSaysSo) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string out = scratch + "/compare";
    const auto run = vorlane_test::RunTool(
        "compare " + Quote(vorlane_test::TestModel("BVH/01_01.bvh")) + " --out " + Quote(out) + " --frames 0:200", scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    double largest = 0.0;
    std::string jumps;
    CsvColumns(out + "/compare.csv", largest, jumps);
    // The model is some 37.5 units tall; double round-off stays far below a millionth of that.
    EXPECT_LT(largest, 1e-9);
    EXPECT_NE(run.out.find("the methods agree: the largest distance between their points"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(1e-06 of the model's size)"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("where they differ most"), std::string::npos) << run.out;
    EXPECT_NE(ReadAll(out + "/index.html").find("The methods agree"), std::string::npos);
    EXPECT_NE(ReadAll(out + "/models.js").find("\"colorMax\": 0,"), std::string::npos) << "the page's colour map is not neutral";
    EXPECT_FALSE(std::filesystem::exists(out + "/closeup.png")) << "a close-up of no difference";
}

TEST(CompareVerdict, FramesHeldPastTheEndFlagNoJump) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string out = scratch + "/compare";
    const auto run = vorlane_test::RunTool(
        "compare " + Quote(vorlane_test::TestModel("X/Testwuson.X")) + " --out " + Quote(out) + " --frames 20:26", scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("past the end of animation"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("jump"), std::string::npos) << run.err;
    double largest = 0.0;
    std::string jumps;
    CsvColumns(out + "/compare.csv", largest, jumps);
    EXPECT_EQ(jumps, "");
    EXPECT_NE(run.out.find("0 frames with a jump"), std::string::npos) << run.out;
    // The run's warning is on the page too.
    EXPECT_NE(ReadAll(out + "/index.html").find("past the end of animation"), std::string::npos);
}
