// The deformation a VorlaneOp produces on the twist rig, against hand-computed positions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/allocation_hooks.h"
#include "operator_fixture.h"

namespace {

using testrig::kPi;

// Point p of the tube turned about the x axis by `angle` (right-handed: y goes to z).
XSI::MATH::CVector3 TurnedAboutX(int point, double angle) {
    const XSI::MATH::CVector3 p = testrig::RestPoint(point);
    const double c = std::cos(angle), s = std::sin(angle);
    return XSI::MATH::CVector3(p.GetX(), c * p.GetY() - s * p.GetZ(), s * p.GetY() + c * p.GetZ());
}

constexpr int kPoints = testrig::kRings * testrig::kPointsPerRing;

TEST_F(OperatorTest, TwistMovesFullyWeightedPointsRigidlyAndKeepsTheBlendRadius) {
    const XSI::CRef op = ReplaceEnvelope();
    ASSERT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
    EXPECT_TRUE(Errors().empty());
    const auto p = Positions();
    ASSERT_EQ(p.size(), static_cast<size_t>(kPoints));
    for (int i = 0; i < kPoints; ++i) {
        SCOPED_TRACE(i);
        const int ring = testrig::RingOf(i);
        if (ring < testrig::kBlendRing) ExpectNear(testrig::RestPoint(i), p[i]);
        if (ring > testrig::kBlendRing) ExpectNear(TurnedAboutX(i, kPi / 2.0), p[i]);
        if (ring == testrig::kBlendRing) {
            // 50 % of 0° and 50 % of 90°: a 45° turn on the same circle.
            ExpectNear(TurnedAboutX(i, kPi / 4.0), p[i], 1e-6);
            EXPECT_NEAR(testrig::RadiusAboutX(p[i]), 1.0, 1e-9);
        }
    }
}

TEST_F(OperatorTest, HostEnvelopeShrinksTheTwistedJointWhereVorlaneOpDoesNot) {
    host.Evaluate(rig.mesh, testrig::kTwistFrame);
    const auto linear = Positions();
    const XSI::CRef op = ReplaceEnvelope();
    ASSERT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
    const auto dual = Positions();

    for (int k = 0; k < testrig::kPointsPerRing; ++k) {
        const int i = testrig::kBlendRing * testrig::kPointsPerRing + k;
        // The mean of a point and its quarter turn lies at cos 45° from the axis.
        EXPECT_NEAR(testrig::RadiusAboutX(linear[i]), std::cos(kPi / 4.0), 1e-9);
        EXPECT_NEAR(testrig::RadiusAboutX(dual[i]), 1.0, 1e-9);
    }
}

TEST_F(OperatorTest, TransformsAreTakenAtTheEvaluationTime) {
    host.SetCurrentFrame(testrig::kRestFrame);
    const XSI::CRef op = ReplaceEnvelope();
    const double halfway = (testrig::kRestFrame + testrig::kTwistFrame) / 2.0;
    ASSERT_EQ(UpdateAt(op, halfway), XSI::CStatus::OK);
    const auto p = Positions();
    const int last = kPoints - 1;
    ExpectNear(TurnedAboutX(last, kPi / 4.0), p[last], 1e-9);  // bone2 halfway through its quarter turn
}

TEST_F(OperatorTest, MeshPlacementTakesPointsThroughWorldSpaceAndBack) {
    XSI::MATH::CTransformation reference, moved;
    reference.SetTranslation(XSI::MATH::CVector3(0.0, 0.0, 3.0));
    moved.SetTranslation(XSI::MATH::CVector3(0.0, 5.0, 0.0));
    TearDown();
    host.RegisterOperatorCallbacks("VorlaneOp", VorlaneOpCallbacks());
    rig = testrig::BuildTwistRig("Model", reference, moved);
    const XSI::CRef op = ReplaceEnvelope();

    // Bones at rest: p · S_mesh, then back through the moved mesh: p + (0, 0, 3) - (0, 5, 0).
    ASSERT_EQ(UpdateAt(op, testrig::kRestFrame), XSI::CStatus::OK);
    const auto p = Positions();
    for (int i = 0; i < kPoints; ++i) {
        const XSI::MATH::CVector3 r = testrig::RestPoint(i);
        ExpectNear(XSI::MATH::CVector3(r.GetX(), r.GetY() - 5.0, r.GetZ() + 3.0), p[i]);
    }
}

TEST_F(OperatorTest, UpdatesRepeatAndNeverAccumulate) {
    const XSI::CRef op = ReplaceEnvelope();
    ASSERT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
    const auto first = Positions();
    ASSERT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
    EXPECT_TRUE(SamePositions(first, Positions()));

    ASSERT_EQ(UpdateAt(op, testrig::kRestFrame), XSI::CStatus::OK);
    const auto rest = Positions();
    for (int i = 0; i < kPoints; ++i) ExpectNear(testrig::RestPoint(i), rest[i]);
    ASSERT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
    EXPECT_TRUE(SamePositions(first, Positions()));
    EXPECT_EQ(host.UpdateCount(op), 4);
}

// Once bound and with its buffers made, an evaluation allocates nothing: not in the operator,
// the blend, nor the host calls it makes (deformer list, transforms, weights, output).
TEST_F(OperatorTest, SteadyEvaluationsAllocateNothing) {
    const XSI::CRef op = ReplaceEnvelope();
    for (double frame : {testrig::kTwistFrame, testrig::kRestFrame}) ASSERT_EQ(UpdateAt(op, frame), XSI::CStatus::OK);
    const std::uint64_t before = testalloc::Allocations();
    for (double frame : {testrig::kTwistFrame, testrig::kRestFrame, testrig::kTwistFrame}) host.Evaluate(rig.mesh, frame);
    EXPECT_EQ(testalloc::Allocations() - before, 0u);
    EXPECT_EQ(host.UpdateCount(op), 5);
}

}  // namespace
