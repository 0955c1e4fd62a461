// Points whose blend is not finite keep their input position, and the evaluation says so once.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "operator_fixture.h"

namespace {

std::vector<simhost::LogEntry> Warnings(const simhost::Host& host) {
    std::vector<simhost::LogEntry> warnings;
    for (const auto& entry : host.Log())
        if (entry.severity == XSI::siWarningMsg) warnings.push_back(entry);
    return warnings;
}

TEST_F(OperatorTest, KeptPointsAreCountedInOneWarningPerEvaluation) {
    const double inf = std::numeric_limits<double>::infinity();
    const int allPoints = testrig::kRings * testrig::kPointsPerRing;
    const struct {
        const char* what;
        std::function<void(OperatorTest&)> arrange;
        int kept;  // 0: no warning at all
    } cases[] = {
        {"every input finite", [](OperatorTest&) {}, 0},
        // A zero-length blend is the identity, not a kept point.
        {"every weight zero",
         [](OperatorTest& t) {
             t.host.SetWeights(t.host.WeightPropertyOf(t.rig.envelope), std::vector<double>(40, 0.0), 2);
         },
         0},
        // Every deformer is visited at every point, so one lost deformer spoils every blend.
        {"a deformer at an infinite place",
         [inf](OperatorTest& t) {
             XSI::MATH::CTransformation lost;
             lost.SetTranslation(XSI::MATH::CVector3(0.0, 0.0, inf));
             t.host.SetGlobalKeys(t.rig.bone2, {{testrig::kRestFrame, lost}});
         },
         allPoints},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.arrange(*this);
        const XSI::CRef op = ReplaceEnvelope();
        host.ClearLog();

        for (int evaluation = 1; evaluation <= 2; ++evaluation) {
            EXPECT_EQ(UpdateAt(op, testrig::kTwistFrame + evaluation), XSI::CStatus::OK);  // still written
            const auto warnings = Warnings(host);
            if (c.kept == 0) {
                EXPECT_TRUE(warnings.empty()) << warnings.front().text;
                continue;
            }
            ASSERT_EQ(static_cast<int>(warnings.size()), evaluation);
            EXPECT_EQ(warnings.back().text, "rkDualQuaternionOperator: " + std::to_string(c.kept) +
                                                " point(s) kept their input position: their blended motion is not "
                                                "finite (a deformer or mesh transform is not finite)");
        }
        EXPECT_TRUE(Errors().empty());
    }
}

}  // namespace
