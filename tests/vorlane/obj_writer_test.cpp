// OBJ text: exact coordinates, faces numbered across meshes; and a file write that fails leaves nothing.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include "io/obj_writer.h"
#include "io/whole_file.h"
#include "test_paths.h"
#include "tool_error.h"

using vorlane::Vec3;

TEST(ObjWriter, CoordinatesReadBackExactlyAndFacesCountAcrossMeshes) {
    // 0.1 and 1/3 have no exact binary form and -2e-300 is far below float's range, so too few
    // digits or fixed notation would change them.
    const std::vector<Vec3> a = {{0.1, 1.0 / 3.0, -2e-300}, {123456.789012345, 0, 1}, {1, 1, 1}};
    const std::vector<Vec3> b = {{7, 8, 9}, {-1, -2, -3}, {4, 4, 4}, {5, 5, 5}};
    const std::vector<std::int32_t> aCounts = {3}, aIdx = {0, 1, 2}, bCounts = {4}, bIdx = {3, 2, 1, 0};
    std::istringstream in(vorlane::FormatObj({{"left arm", &a, &aCounts, &aIdx}, {"body", &b, &bCounts, &bIdx}}, "test"));
    std::string line;
    std::vector<std::string> objects, faces;
    std::vector<Vec3> read;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string tag;
        s >> tag;
        // Takes the rest of the line after "o ", since reading a token would stop at a space and
        // hide one left in the name.
        if (tag == "o") objects.push_back(line.substr(2));
        if (tag == "f") faces.push_back(line);
        if (tag == "v") {
            std::string x, y, z;
            s >> x >> y >> z;
            read.push_back({std::strtod(x.c_str(), nullptr), std::strtod(y.c_str(), nullptr), std::strtod(z.c_str(), nullptr)});
        }
    }
    EXPECT_EQ(objects, (std::vector<std::string>{"left_arm", "body"}));
    // OBJ indices start at 1 and run on through the file: b's 3 becomes 3 + 3 points of a + 1 = 7.
    EXPECT_EQ(faces, (std::vector<std::string>{"f 1 2 3", "f 7 6 5 4"}));
    // Stops here on a wrong count, as the loop indexes read up to 6.
    ASSERT_EQ(read.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const Vec3 want = i < 3 ? a[i] : b[i - 3];
        EXPECT_EQ(read[i].x, want.x);
        EXPECT_EQ(read[i].y, want.y);
        EXPECT_EQ(read[i].z, want.z);
    }
}

TEST(WholeFile, FailureNamesTheFileAsShownAndLeavesNoFile) {
    const std::string dir = vorlane_test::ScratchDir();
    std::filesystem::create_directory(dir + "/frame_0000.obj");  // a folder where the file would go
    // The first path is taken by a directory, the second has no parent folder.
    for (const std::string& path : {dir + "/frame_0000.obj", dir + "/missing/frame_0000.obj"}) {
        try {
            vorlane::WriteWholeFile(path, "v 0 0 0\n", "out/frame_0000.obj");
            ADD_FAILURE() << path << " was written";
        } catch (const vorlane::ToolError& e) {
            // rfind from position 0 returns 0 only if the message starts with this text; the
            // reason after it may vary.
            EXPECT_EQ(std::string(e.what()).rfind("cannot write out/frame_0000.obj: ", 0), 0u) << e.what();
        }
    }
    // Listing everything also catches a leftover under another name or a newly created "missing"
    // folder.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) left.push_back(e.path().filename());
    EXPECT_EQ(left, (std::vector<std::string>{"frame_0000.obj"}));  // only the folder made above
}
