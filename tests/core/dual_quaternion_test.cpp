// DualQuaternion: construction, arithmetic, and the matrix it stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/dual_quaternion.h"
#include "geometry_helpers.h"

using namespace testgeo;
using vorlane::DualQuaternion;
using XSI::MATH::CMatrix4;
using XSI::MATH::CQuaternion;
using XSI::MATH::CVector3;

namespace {

// Exact comparison, with no tolerance. As -0.0 == 0.0, the sign of a zero is not checked.
void ExpectComponents(const CQuaternion& q, double w, double x, double y, double z) {
    EXPECT_EQ(q.GetW(), w);
    EXPECT_EQ(q.GetX(), x);
    EXPECT_EQ(q.GetY(), y);
    EXPECT_EQ(q.GetZ(), z);
}

bool AllFinite(const CMatrix4& m) {
    for (short r = 0; r < 4; ++r)
        for (short c = 0; c < 4; ++c)
            if (!std::isfinite(m.GetValue(r, c))) return false;
    return true;
}

}  // namespace

TEST(DualQuaternion, DefaultIsAllZerosAndUnitRealIsIdentity) {
    DualQuaternion d;
    ExpectComponents(d.m_real, 0, 0, 0, 0);
    ExpectComponents(d.m_dual, 0, 0, 0, 0);
    d.m_real.Set(1, 0, 0, 0);
    EXPECT_TRUE(d.ToMatrix4().EpsilonEquals(Identity(), 0.0));
}

// The expected point comes from the Rodrigues formula in geometry_helpers.h, not from quaternions,
// so an error in the quaternion convention cannot cancel itself out. The fixed seed repeats the
// same trials in each run.
TEST(DualQuaternion, MatrixIsRotationThenTranslation) {
    std::mt19937 rng(7);
    std::normal_distribution<double> gauss;
    std::uniform_real_distribution<double> uni(-10, 10);
    for (int trial = 0; trial < 50; ++trial) {
        const Vec axis{gauss(rng), gauss(rng), gauss(rng)};
        const double angle = std::uniform_real_distribution<double>(-kPi, kPi)(rng);
        const Vec t{uni(rng), uni(rng), uni(rng)};
        DualQuaternion d;
        d.SetFromRotationTranslation(AxisAngle(axis, angle), ToVector(t));
        const CMatrix4 m = d.ToMatrix4();
        EXPECT_EQ(m.GetValue(3, 3), 1.0);
        // The last column must be exactly 0, 0, 0, 1, which makes w' equal 1 and leaves the
        // product below without a perspective divide.
        for (int r = 0; r < 3; ++r) EXPECT_EQ(m.GetValue(r, 3), 0.0);
        for (int i = 0; i < 3; ++i) {
            const Vec p{uni(rng), uni(rng), uni(rng)};
            const Vec rp = Rotate(p, axis, angle);
            CVector3 out;
            out.MulByMatrix4(ToVector(p), m);
            EXPECT_NEAR(out.GetX(), rp.x + t.x, 2e-11);
            EXPECT_NEAR(out.GetY(), rp.y + t.y, 2e-11);
            EXPECT_NEAR(out.GetZ(), rp.z + t.z, 2e-11);
        }
    }
}

TEST(DualQuaternion, ScaledValueGivesTheSameMatrix) {
    DualQuaternion d;
    d.SetFromRotationTranslation(AxisAngle({1, -2, 3}, 2.2), CVector3(4, -5, 6));
    const CMatrix4 expected = d.ToMatrix4();
    // The factor scales both parts, and the matrix divides by the squared length of the real part,
    // so it drops out. The -1 case covers q and -q giving one matrix, which the blend's sign flip
    // relies on. All three factors are exact as floats, so the weight itself adds no rounding.
    for (float factor : {3.0f, -1.0f, 0.25f}) {
        DualQuaternion s;
        s.SetZero();
        s.AddScaled(factor, d);
        EXPECT_TRUE(s.ToMatrix4().EpsilonEquals(expected, 1e-12)) << factor;
    }
}

TEST(DualQuaternion, ArithmeticDetails) {
    // A zero translation leaves the dual part zero.
    DualQuaternion r;
    r.SetFromRotationTranslation(AxisAngle({0, 1, 0}, 1.0), CVector3(0, 0, 0));
    EXPECT_EQ(r.m_dual.GetLengthSquared(), 0.0);
    // The rotation is kept as given, not normalised.
    DualQuaternion big;
    big.SetFromRotationTranslation(CQuaternion(2, 0, 0, 0), CVector3(1, 0, 0));
    ExpectComponents(big.m_real, 2, 0, 0, 0);
    // The dual part is half the translation times the rotation: 0.5 * 1 * 2 = 1 in x. It grows
    // with the unnormalised real part, so the translation is still 1 once the length is divided
    // out.
    ExpectComponents(big.m_dual, -0.0, 1, 0, 0);

    // Weight 0 changes nothing; a float weight enters exactly as that float.
    DualQuaternion acc = big;
    acc.AddScaled(0.0f, r);
    ExpectComponents(acc.m_real, 2, 0, 0, 0);
    acc.SetZero();
    acc.AddScaled(0.1f, big);
    // 0.1f widened to double is not 0.1, so the expected value has to go through the float as
    // well.
    EXPECT_EQ(acc.m_real.GetW(), 2.0 * static_cast<double>(0.1f));
    acc.AddScaled(1.0f, big);  // added onto what is there
    // The x of the dual part was 1 * 0.1f after the first call, and the second adds 1 * 1.
    EXPECT_EQ(acc.m_dual.GetX(), 1.0 + static_cast<double>(0.1f));

    // Dot products: with itself L in single precision, with its negative negative, and a
    // negative sum too small for a float is not negative any more.
    DualQuaternion q;
    q.m_real.Set(0.1, 0.2, 0.3, 0.4);
    // The squared length is 0.01 + 0.04 + 0.09 + 0.16 = 0.3, summed in double and rounded to float
    // once at the end.
    EXPECT_EQ(q.DotReal(q.m_real), static_cast<float>(q.m_real.GetLengthSquared()));
    EXPECT_LT(q.DotReal(CQuaternion(-0.1, -0.2, -0.3, -0.4)), 0.0f);
    DualQuaternion tiny;
    tiny.m_real.Set(1e-30, 0, 0, 0);
    // The product is -1e-60, far below the smallest float, so it rounds to -0.0f, and that is not
    // less than 0. The reference blend makes the same comparison and would leave such a deformer's
    // weight unflipped.
    EXPECT_FALSE(tiny.DotReal(CQuaternion(-1e-30, 0, 0, 0)) < 0.0f);

    // Assignment copies both parts.
    DualQuaternion copy;
    copy = big;
    ExpectComponents(copy.m_real, 2, 0, 0, 0);
    ExpectComponents(copy.m_dual, -0.0, 1, 0, 0);
}

TEST(DualQuaternion, ZeroOrNonFiniteLengthGivesIdentity) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // cases[0] keeps the default zeros, the state an accumulator is in when no weight was added.
    DualQuaternion cases[4];
    cases[1].m_dual.Set(1, 2, 3, 4);  // zero real part, a dual part that would divide by zero
    // The squared length is infinite here and NaN in the next case, so testing for zero alone
    // would not catch either.
    cases[2].m_real.Set(inf, 0, 0, 0);
    cases[3].m_real.Set(nan, 0, 0, 1);
    for (const DualQuaternion& d : cases) {
        const CMatrix4 m = d.ToMatrix4();
        // Checked separately so that the outcome does not hang on how EpsilonEquals treats a NaN.
        EXPECT_TRUE(AllFinite(m));
        EXPECT_TRUE(m.EpsilonEquals(Identity(), 0.0));
    }
}
