// BlendPositions and DeformerDualQuaternion against hand-computed deformations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/blend_positions.h"
#include "core/blend_reference.h"
#include "core/deformer_dual_quaternion.h"
#include "geometry_helpers.h"

using namespace testgeo;
using vorlane::BlendInputs;
using vorlane::BlendPositions;
using vorlane::BlendReport;
using vorlane::BlendStatus;
using vorlane::DeformerDualQuaternion;
using vorlane::DualQuaternion;
using XSI::MATH::CMatrix4;
using XSI::MATH::CVector3;

namespace {

const double kHalfRoot2 = std::sqrt(0.5);

// Deformers given by reference and current matrices, one weight column each unless changed,
// weights stored in an array of exactly points · stride values.
struct Rig {
    std::vector<DualQuaternion> dq;
    std::vector<std::int32_t> columns;
    std::int32_t stride = 0;
    std::vector<double> weights;
    CMatrix4 meshStatic = Identity(), meshCurrent = Identity();

    void AddDeformer(const CMatrix4& s, const CMatrix4& g) {
        dq.push_back(DeformerDualQuaternion(s, g));
        columns.push_back(static_cast<std::int32_t>(columns.size()));
        stride = static_cast<std::int32_t>(columns.size());
    }
    // One deformer moved by m from the identity reference pose.
    void AddMotion(const CMatrix4& m) { AddDeformer(Identity(), m); }
    // One deformer given by its rotation quaternion as is, sign included.
    void AddRotation(const XSI::MATH::CQuaternion& q) {
        AddMotion(Identity());
        dq.back().SetFromRotationTranslation(q, CVector3(0, 0, 0));
    }

    BlendInputs Inputs() const {
        BlendInputs in;
        in.dualQuats = dq.data();
        in.numDeformers = static_cast<std::int32_t>(dq.size());
        in.columns = columns.data();
        in.numColumns = static_cast<std::int32_t>(columns.size());
        in.stride = stride;
        in.weights = weights.data();
        in.numWeights = weights.size();
        in.meshStatic = meshStatic;
        in.meshCurrent = meshCurrent;
        return in;
    }

    CVector3 BlendOne(const CVector3& p, BlendReport* report = nullptr) const {
        CVector3 out = p;
        const BlendReport r = BlendPositions(Inputs(), &out, 1);
        if (report) *report = r;
        return out;
    }
};

void ExpectNear(const CVector3& v, double x, double y, double z, double tol = 1e-6) {
    EXPECT_NEAR(v.GetX(), x, tol);
    EXPECT_NEAR(v.GetY(), y, tol);
    EXPECT_NEAR(v.GetZ(), z, tol);
}

void ExpectSame(const CVector3& a, const CVector3& b) {
    EXPECT_EQ(a.GetX(), b.GetX());
    EXPECT_EQ(a.GetY(), b.GetY());
    EXPECT_EQ(a.GetZ(), b.GetZ());
}

}  // namespace

TEST(Blend, RestPoseLeavesPointsInPlace) {
    Rig rig;
    const CMatrix4 s0 = RotateTranslate({1, 2, 3}, 0.8, {1, -2, 5});
    const CMatrix4 s1 = RotateTranslate({0, 1, 0}, kPi, {0, 3, 0});
    const CMatrix4 s2 = ScaleRotateTranslate({2, 2, 2}, {1, 0, 0}, -2.0, {4, 0, 0});
    rig.AddDeformer(s0, s0);
    rig.AddDeformer(s1, s1);
    rig.AddDeformer(s2, s2);
    rig.meshStatic = rig.meshCurrent = RotateTranslate({1, 1, 0}, 1.1, {-3, 2, 1});
    rig.weights = {30, 30, 40, 100, 0, 0, 10, 80, 10};
    std::vector<CVector3> points = {{1, 2, 3}, {-4, 0.5, 2}, {0, 0, -7}};
    const std::vector<CVector3> before = points;
    const BlendReport r = BlendPositions(rig.Inputs(), points.data(), points.size());
    EXPECT_EQ(r.status, BlendStatus::Ok);
    EXPECT_EQ(r.keptPoints, 0u);
    for (std::size_t i = 0; i < points.size(); ++i)
        ExpectNear(points[i], before[i].GetX(), before[i].GetY(), before[i].GetZ(), 1e-9);
}

TEST(Blend, OneDeformerCarriesThePointThroughBothMeshSpaces) {
    Rig rig;
    // M = S⁻¹ · G turns 90° about z and lifts by 2; S itself is a turn and a shift.
    const CMatrix4 s = RotateTranslate({1, 0, 0}, 0.6, {3, 1, 0});
    const CMatrix4 m = RotateTranslate({0, 0, 1}, kPi / 2, {0, 0, 2});
    rig.AddDeformer(s, Product(s, m));
    rig.weights = {100};
    rig.meshStatic = Translate({1, 0, 0});
    rig.meshCurrent = Translate({0, 1, 0});
    // (1,0,0) → mesh reference (2,0,0) → turned (0,2,0) → lifted (0,2,2) → mesh local (0,1,2).
    ExpectNear(rig.BlendOne({1, 0, 0}), 0, 1, 2, 1e-9);
}

TEST(Blend, TwoDeformersBlendRigidly) {
    // Half at rest, half turned 90° about z: a 45° turn, not the linear blend's (0.5, 0.5, 0).
    Rig turn;
    turn.AddMotion(Identity());
    turn.AddMotion(RotateTranslate({0, 0, 1}, kPi / 2, {0, 0, 0}));
    // Half at rest, half moved by (2, 0, 0): the average move.
    Rig shift;
    shift.AddMotion(Identity());
    shift.AddMotion(Translate({2, 0, 0}));
    // The weights need not add up to 100.
    for (double w : {50.0, 1.0, 100.0}) {
        turn.weights = {w, w};
        shift.weights = {w, w};
        ExpectNear(turn.BlendOne({1, 0, 0}), kHalfRoot2, kHalfRoot2, 0);
        ExpectNear(shift.BlendOne({0, 1, 0}), 1, 1, 0);
    }
}

TEST(Blend, QuaternionSignAndDeformerScalingDoNotMatter) {
    Rig rig;
    rig.AddMotion(RotateTranslate({1, 2, 0}, 0.4, {1, 0, 0}));
    rig.AddMotion(RotateTranslate({0, 1, 1}, 2.9, {0, -1, 2}));
    rig.AddMotion(RotateTranslate({1, 0, 0}, -1.5, {0.5, 0.5, 0}));
    rig.weights = {20, 50, 30};
    const CVector3 p(0.3, -1.2, 2.0);
    const CVector3 expected = rig.BlendOne(p);

    for (std::size_t k = 0; k < rig.dq.size(); ++k) {
        Rig flipped = rig;
        XSI::MATH::CQuaternion& q = flipped.dq[k].m_real;
        XSI::MATH::CQuaternion& d = flipped.dq[k].m_dual;
        q.Set(-q.GetW(), -q.GetX(), -q.GetY(), -q.GetZ());
        d.Set(-d.GetW(), -d.GetX(), -d.GetY(), -d.GetZ());
        const CVector3 out = flipped.BlendOne(p);
        ExpectNear(out, expected.GetX(), expected.GetY(), expected.GetZ(), 1e-9);
    }

    // The same motions with scaling (uniform, non-uniform, mirrored) folded into G.
    Rig scaled;
    scaled.AddMotion(ScaleRotateTranslate({3, 3, 3}, {1, 2, 0}, 0.4, {1, 0, 0}));
    scaled.AddMotion(ScaleRotateTranslate({0.5, 2, 1}, {0, 1, 1}, 2.9, {0, -1, 2}));
    scaled.AddMotion(ScaleRotateTranslate({-2, -2, -2}, {1, 0, 0}, -1.5, {0.5, 0.5, 0}));
    scaled.weights = rig.weights;
    const CVector3 out = scaled.BlendOne(p);
    ExpectNear(out, expected.GetX(), expected.GetY(), expected.GetZ(), 1e-6);
}

TEST(Blend, PivotTieKeepsTheEarlierDeformer) {
    // Turns about z by 0°, 200° and 100°: q0 · q1 < 0 while q2 is on the positive side of both,
    // so the tied pivot decides which of q0 and q1 gets negated, and that changes the result.
    Rig rig;
    rig.AddRotation(AxisAngle({0, 0, 1}, 0.0));
    rig.AddRotation(AxisAngle({0, 0, 1}, 200 * kPi / 180));
    rig.AddRotation(AxisAngle({0, 0, 1}, 100 * kPi / 180));
    rig.weights = {50, 50, 20};
    const double c1 = std::cos(kPi * 100 / 180), s1 = std::sin(kPi * 100 / 180);
    const double c2 = std::cos(kPi * 50 / 180), s2 = std::sin(kPi * 50 / 180);
    // Pivot 0: 0.5 q0 − 0.5 q1 + 0.2 q2; pivot 1 would be −0.5 q0 + 0.5 q1 + 0.2 q2.
    const double angleFirst = 2 * std::atan2(-0.5 * s1 + 0.2 * s2, 0.5 - 0.5 * c1 + 0.2 * c2);
    const double angleSecond = 2 * std::atan2(0.5 * s1 + 0.2 * s2, -0.5 + 0.5 * c1 + 0.2 * c2);
    ASSERT_GT(std::fabs(std::remainder(angleFirst - angleSecond, 2 * kPi)), 0.1);
    ExpectNear(rig.BlendOne({1, 0, 0}), std::cos(angleFirst), std::sin(angleFirst), 0);
}

TEST(Blend, ZeroWeightDeformerHasNoEffect) {
    Rig rig;
    rig.AddMotion(Translate({0, 0, 5}));
    rig.AddMotion(RotateTranslate({0, 1, 0}, 3.0, {100, 0, 0}));
    rig.weights = {100, 0};
    ExpectNear(rig.BlendOne({1, 2, 3}), 1, 2, 8, 1e-9);
}

// Inputs the blend must survive without reading outside an array or writing a non-finite point.

TEST(BlendMended, NoDeformersOrZeroLengthSumIsTheIdentityBlend) {
    const CVector3 p(1, 2, 3);
    // Reference (1,2,3) + (10,0,0); current local space offset by (0,0,1): (11, 2, 2).
    Rig none;
    none.meshStatic = Translate({10, 0, 0});
    none.meshCurrent = Translate({0, 0, 1});
    BlendInputs in = none.Inputs();
    in.dualQuats = nullptr;  // nothing may be read from the deformer array
    for (std::int32_t n : {0, -3}) {
        in.numDeformers = n;
        CVector3 out = p;
        EXPECT_EQ(BlendPositions(in, &out, 1).status, BlendStatus::Ok);
        ExpectNear(out, 11, 2, 2, 1e-12);
    }

    Rig zero = none;
    zero.AddMotion(RotateTranslate({1, 0, 0}, 1.0, {5, 5, 5}));
    zero.AddMotion(Translate({-5, 0, 0}));
    // All weights zero, or weights that cancel exactly on the same motion.
    Rig cancel = none;
    cancel.AddMotion(Translate({0, 7, 0}));
    cancel.AddMotion(Translate({0, 7, 0}));
    for (Rig* rig : {&zero, &cancel}) {
        rig->weights = rig == &zero ? std::vector<double>{0, 0} : std::vector<double>{50, -50};
        BlendReport r;
        ExpectNear(rig->BlendOne(p, &r), 11, 2, 2, 1e-12);
        EXPECT_EQ(r.keptPoints, 0u);
    }
}

TEST(BlendMended, DeformerWithoutUsableColumnWeighsZero) {
    // Deformer 0 lifts by 1 and is the only one with a usable column.
    struct Case { const char* what; std::vector<std::int32_t> columns; std::int32_t numColumns; };
    const Case cases[] = {
        {"negative column", {0, -1, 1}, 3},
        {"column equal to stride", {0, 2, 1}, 3},
        {"column far outside", {0, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}, 3},
        {"fewer columns than deformers", {0}, 1},
        {"no columns", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.AddMotion(Translate({0, 0, 1}));
        rig.AddMotion(Translate({50, 0, 0}));
        rig.AddMotion(RotateTranslate({0, 1, 0}, 2.0, {0, 60, 0}));
        rig.columns = c.columns;
        rig.stride = 2;
        rig.weights = {100, 0, 100, 0};  // two points, exactly sized
        BlendInputs in = rig.Inputs();
        in.numColumns = c.numColumns;
        std::vector<CVector3> points = {{1, 1, 1}, {2, 2, 2}};
        const BlendReport r = BlendPositions(in, points.data(), points.size());
        EXPECT_EQ(r.status, BlendStatus::Ok);
        // Without any column every weight is zero: the identity blend.
        const double lift = c.numColumns == 0 ? 0 : 1;
        ExpectNear(points[0], 1, 1, 1 + lift, 1e-12);
        ExpectNear(points[1], 2, 2, 2 + lift, 1e-12);
    }

    // No stride at all: nothing is read from the weights, every point gets the identity blend.
    for (std::int32_t stride : {0, -4}) {
        Rig rig;
        rig.AddMotion(Translate({0, 0, 1}));
        rig.stride = stride;
        BlendInputs in = rig.Inputs();
        in.weights = nullptr;
        in.numWeights = 0;
        CVector3 p(1, 2, 3);
        EXPECT_EQ(BlendPositions(in, &p, 1).status, BlendStatus::Ok);
        ExpectNear(p, 1, 2, 3, 1e-12);
    }
}

TEST(BlendMended, TooFewWeightsRefusesAndTouchesNothing) {
    Rig rig;
    rig.AddMotion(Translate({0, 0, 1}));
    rig.AddMotion(Translate({0, 1, 0}));
    rig.weights = {100, 0, 100};  // two points need four
    std::vector<CVector3> points = {{1, 2, 3}, {4, 5, 6}};
    const BlendReport r = BlendPositions(rig.Inputs(), points.data(), points.size());
    EXPECT_EQ(r.status, BlendStatus::WeightsTooShort);
    ExpectSame(points[0], CVector3(1, 2, 3));
    ExpectSame(points[1], CVector3(4, 5, 6));

    // A point count whose count · stride wraps around to the weights' size must not pass.
    BlendInputs in = rig.Inputs();
    in.stride = 4;
    in.numWeights = 4;
    const std::size_t wrapping = std::numeric_limits<std::size_t>::max() / 4 + 2;
    EXPECT_EQ(BlendPositions(in, points.data(), wrapping).status, BlendStatus::WeightsTooShort);
    ExpectSame(points[0], CVector3(1, 2, 3));
}

TEST(BlendMended, AMeshOrDeformerThatCannotBeInvertedRefusesAndTouchesNothing) {
    // A current mesh transform of scale 0: no point can be brought back into the mesh's space.
    Rig rig;
    rig.AddMotion(Translate({0, 0, 1}));
    rig.weights = {100, 100};
    BlendInputs in = rig.Inputs();
    in.meshCurrent = ScaleRotateTranslate({0, 0, 0}, {0, 0, 1}, 0.0, {2e13, 0, 0});
    std::vector<CVector3> points = {{1, 2, 3}, {4, 5, 6}}, copy = points;
    EXPECT_EQ(BlendPositions(in, points.data(), points.size()).status, BlendStatus::MeshNotInvertible);
    EXPECT_EQ(ReferenceBlendPositions(in, copy.data(), copy.size()).status, BlendStatus::MeshNotInvertible);
    for (size_t i = 0; i < 2; ++i) {
        ExpectSame(points[i], i == 0 ? CVector3(1, 2, 3) : CVector3(4, 5, 6));
        ExpectSame(copy[i], points[i]);
    }
    // A far but regular mesh transform is no reason to refuse.
    in.meshCurrent = Translate({2e13, 0, 0});
    EXPECT_EQ(BlendPositions(in, points.data(), points.size()).status, BlendStatus::Ok);
    ExpectNear(points[0], 1 - 2e13, 2, 4, 1e-2);

    // A reference pose of scale 0 says so, and far away one of scale 1 does not.
    bool invertible = true;
    vorlane::DeformerDualQuaternion(ScaleRotateTranslate({0, 0, 0}, {0, 0, 1}, 0.0, {1, 0, 0}), Translate({1, 0, 0}), &invertible);
    EXPECT_FALSE(invertible);
    const vorlane::DualQuaternion far = vorlane::DeformerDualQuaternion(Translate({2e13, 0, 0}), Translate({2e13, 0, 1}), &invertible);
    EXPECT_TRUE(invertible);
    CVector3 p;
    p.MulByMatrix4(CVector3(2e13, 0, 0), far.ToMatrix4());
    ExpectNear(p, 2e13, 0, 1, 1e-2);
}

TEST(BlendMended, NonFiniteWeightCountsAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf}) {
        Rig rig;
        rig.AddMotion(Translate({40, 0, 0}));
        rig.AddMotion(Translate({0, 0, 1}));
        rig.weights = {bad, 100};  // deformer 0 is where the pivot search starts
        BlendReport r;
        ExpectNear(rig.BlendOne({1, 2, 3}, &r), 1, 2, 4, 1e-12);
        EXPECT_EQ(r.keptPoints, 0u);
    }
}

TEST(BlendMended, NonFiniteResultKeepsTheInputPosition) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A mesh transform that is not finite cannot be inverted: the blend is refused instead.
    Rig badMesh;
    badMesh.AddMotion(Translate({0, 0, 1}));
    badMesh.weights = {100, 100, 100};
    badMesh.meshCurrent.SetValue(1, 1, nan);
    Rig badDeformer;
    badDeformer.AddMotion(Translate({inf, 0, 0}));
    badDeformer.weights = {100, 100, 100};
    for (const Rig* rig : {&badMesh, &badDeformer}) {
        std::vector<CVector3> points = {{1, 2, 3}, {4, 5, 6}, {-1, 0, 1}};
        const std::vector<CVector3> before = points;
        const BlendReport r = BlendPositions(rig->Inputs(), points.data(), points.size());
        EXPECT_EQ(r.status, rig == &badMesh ? BlendStatus::MeshNotInvertible : BlendStatus::Ok);
        EXPECT_EQ(r.keptPoints, rig == &badMesh ? 0u : 3u);
        for (std::size_t i = 0; i < points.size(); ++i) ExpectSame(points[i], before[i]);
    }
}
