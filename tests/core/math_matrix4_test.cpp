// CMatrix4 and CVector3: product order, row-vector products, inversion and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry_helpers.h"

using namespace testgeo;
using XSI::MATH::CMatrix4;
using XSI::MATH::CVector3;

namespace {

void ExpectNear(const CVector3& v, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(v.GetX(), x, tol);
    EXPECT_NEAR(v.GetY(), y, tol);
    EXPECT_NEAR(v.GetZ(), z, tol);
}

}  // namespace

TEST(Matrix4, DefaultIsAllZerosAndTheIdentityIsAskedFor) {
    const CMatrix4 zero;
    CMatrix4 identity;
    identity.SetIdentity();
    for (short r = 0; r < 4; ++r)
        for (short c = 0; c < 4; ++c) {
            EXPECT_EQ(zero.GetValue(r, c), 0.0);
            EXPECT_EQ(identity.GetValue(r, c), r == c ? 1.0 : 0.0);
        }
}

TEST(Vector3, ProductWithAProjectiveMatrixDividesByW) {
    // w' = 2 for every point: the product is halved.
    CMatrix4 m;
    m.SetIdentity();
    m.SetValue(3, 3, 2.0);
    CVector3 v;
    v.MulByMatrix4(CVector3(2, 4, 6), m);
    ExpectNear(v, 1, 2, 3, 0.0);
    // A w' of 0 is divided by too: a point sent to infinity, and the origin to 0 / 0.
    m.SetValue(3, 3, 0.0);
    v.MulByMatrix4(CVector3(2, 4, -6), m);
    EXPECT_EQ(v.GetX(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(v.GetZ(), -std::numeric_limits<double>::infinity());
    v.MulByMatrix4(CVector3(0, 0, 0), m);
    EXPECT_TRUE(std::isnan(v.GetX()) && std::isnan(v.GetY()) && std::isnan(v.GetZ()));
}

TEST(Matrix4, MulAppliesLeftOperandFirst) {
    // A turns 90° about z, B moves by (5, 0, 0): A · B turns first, then moves.
    const CMatrix4 a = RotateTranslate({0, 0, 1}, kPi / 2, {0, 0, 0});
    const CMatrix4 b = Translate({5, 0, 0});
    CMatrix4 ab;
    ab.Mul(a, b);
    CVector3 p;
    p.MulByMatrix4(CVector3(1, 0, 0), ab);
    ExpectNear(p, 5, 1, 0);

    // Aliasing: the target may be an operand.
    CMatrix4 m = a;
    m.MulInPlace(b);
    EXPECT_TRUE(m.EpsilonEquals(ab, 1e-15));
    p.Set(1, 0, 0).MulByMatrix4InPlace(a);
    ExpectNear(p, 0, 1, 0);
}

TEST(Matrix4, InvertGivesTheInverse) {
    const CMatrix4 cases[] = {
        ScaleRotateTranslate({2, -3, 0.5}, {1, 2, 3}, 2.0, {4, -5, 6}),
        ScaleRotateTranslate({1e-6, 1e-6, 1e-6}, {0, 1, 0}, 0.3, {1e-6, 0, 0}),  // tiny but regular
        CMatrix4(0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1),               // needs pivoting
        CMatrix4(2, 1, 0, 3, 1, 3, 1, 0, 0, 1, 4, 1, 1, 0, 2, 5),               // not affine
    };
    for (const CMatrix4& m : cases) {
        CMatrix4 inv = m;
        ASSERT_TRUE(inv.InvertInPlace());
        EXPECT_TRUE(Product(m, inv).EpsilonEquals(Identity(), 1e-9));
        EXPECT_TRUE(Product(inv, m).EpsilonEquals(Identity(), 1e-9));
    }
}

TEST(Matrix4, AnAffineMatrixFarFromTheOriginInvertsAsItsBlockAndTranslation) {
    // A quarter turn about z and a scale of 2, then a move to (d, 0, 0): (d, 2, 0) came from (1, 0, 0).
    for (double d : {1e12, 2e13, 1e300}) {
        const CMatrix4 m(0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, d, 0, 0, 1);  // exact, unlike cos(π/2)
        CMatrix4 inv = m;
        ASSERT_TRUE(inv.InvertInPlace()) << d;
        CVector3 p;
        p.MulByMatrix4(CVector3(d, 2, 0), inv);
        ExpectNear(p, 1, 0, 0, 1e-12);
        // And back: the inverse's translation is the block's inverse applied to -d.
        p.MulByMatrix4(CVector3(0, 0, 0), inv);
        ExpectNear(p, 0, d / 2, 0, d * 1e-15);
        EXPECT_EQ(inv.GetValue(3, 3), 1.0);
        for (short r = 0; r < 3; ++r) EXPECT_EQ(inv.GetValue(r, 3), 0.0);
    }
    // A zero scale is singular wherever the matrix sits.
    for (double d : {0.0, 2e13}) {
        CMatrix4 flat = ScaleRotateTranslate({0, 0, 0}, {0, 0, 1}, 0.3, {d, 0, 0});
        EXPECT_FALSE(flat.InvertInPlace()) << d;
    }
}

TEST(Matrix4, SingularOrNonFiniteIsRefusedAndLeftUnchanged) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CMatrix4 cases[] = {
        CMatrix4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
        ScaleRotateTranslate({1, 0, 1}, {1, 1, 0}, 0.7, {1, 2, 3}),         // flattened axis
        CMatrix4(1, 2, 3, 0, 2, 4, 6, 0, 0, 1, 1, 0, 1, 1, 1, 1),           // two rows dependent
        CMatrix4(1, 2, 3, 0, 2, 4, 6 + 1e-15, 0, 0, 1, 1, 0, 0, 0, 0, 1),   // dependent up to rounding
        CMatrix4(1, 0, 0, 0, 0, nan, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
        CMatrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, inf, 0, 0, 1),
    };
    for (const CMatrix4& m : cases) {
        CMatrix4 inv = m;
        EXPECT_FALSE(inv.InvertInPlace());
        for (int i = 0; i < 16; ++i) {
            const double before = m.GetValue(static_cast<short>(i / 4), static_cast<short>(i % 4));
            const double after = inv.GetValue(static_cast<short>(i / 4), static_cast<short>(i % 4));
            if (std::isnan(before)) EXPECT_TRUE(std::isnan(after));
            else EXPECT_EQ(after, before);
        }
    }
}
