// The up axis of pictures and page: from --up's six words, or from how far the drawn points
// reach along each axis; and the front that goes with each up.
#include <gtest/gtest.h>
#include "view/up_axis.h"

using vorlane::Vec3;

namespace {

void ExpectVec(const Vec3& a, const Vec3& b, const std::string& what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

}  // namespace

TEST(UpAxis, WordsAndTheFrontThatGoesWithEach) {
    struct Case {
        const char* word;
        Vec3 up, front;
    };
    const Case cases[] = {{"y", {0, 1, 0}, {0, 0, 1}},   {"-y", {0, -1, 0}, {0, 0, -1}}, {"z", {0, 0, 1}, {0, -1, 0}},
                          {"-z", {0, 0, -1}, {0, 1, 0}}, {"x", {1, 0, 0}, {0, 0, 1}},    {"-x", {-1, 0, 0}, {0, 0, -1}}};
    for (const Case& c : cases) {
        Vec3 up;
        ASSERT_TRUE(vorlane::ParseUpAxis(c.word, up)) << c.word;
        ExpectVec(up, c.up, c.word);
        const vorlane::SceneAxes axes = vorlane::AxesForUp(up);
        ExpectVec(axes.front, c.front, c.word);
        EXPECT_EQ(vorlane::Dot(axes.up, axes.front), 0.0) << c.word;
    }
    Vec3 up;
    for (const char* bad : {"", "Y", "up", "+y", "--y", "xy"}) EXPECT_FALSE(vorlane::ParseUpAxis(bad, up)) << bad;
}

TEST(UpAxis, FoundFromHowFarThePointsReach) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        Vec3 up;
    };
    const Case cases[] = {
        {"standing along y", {{-0.3, 0, -0.2}, {0.3, 1.8, 0.2}}, {0, 1, 0}},
        {"standing along z", {{-0.3, -0.2, 0}, {0.3, 0.2, 1.8}}, {0, 0, 1}},
        {"a cube", {{0, 0, 0}, {1, 1, 1}}, {0, 1, 0}},
        {"z only a little taller", {{0, 0, 0}, {1, 1, 1.3}}, {0, 1, 0}},
        {"no points", {}, {0, 1, 0}},
        // A four-legged animal is longer than tall: the ground it stands on at 0 tells its up.
        {"long along z, standing on y = 0", {{-0.46, 0.0, -1.16}, {0.46, 1.5, 1.55}}, {0, 1, 0}},
        {"long along y, standing on z = 0", {{-0.46, -1.62, 0.0}, {0.46, 1.62, 1.5}}, {0, 0, 1}},
        {"x from 0 is not taken for up", {{0.0, -0.3, -0.2}, {1.8, 0.3, 0.2}}, {0, 1, 0}},
    };
    for (const Case& c : cases) ExpectVec(vorlane::FindAxes({&c.points}).up, c.up, c.what);
}
