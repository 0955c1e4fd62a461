// CVector3's indexed read, compound operators, interpolation, normalisation, angle and absolute
// value, a point through a transformation; CMatrix4's transposed inverse.
#include <cfloat>
#include <cmath>

#include "scene_fixture.h"

namespace simhost_test {
namespace {

TEST(Vector3Members, IndexNullAndCompoundOperators) {
    CVector3 v(1, 2, 3);
    EXPECT_EQ(v[0], 1.0);
    EXPECT_EQ(v[1], 2.0);
    EXPECT_EQ(v[2], 3.0);
    EXPECT_EQ(v[3], DBL_MAX);
    EXPECT_EQ(v[-1], DBL_MAX);
    v += CVector3(1, 1, 1);
    ExpectVector(v, 2, 3, 4);
    v -= CVector3(0, 1, 2);
    ExpectVector(v, 2, 2, 2);
    v *= 1.5;
    ExpectVector(v, 3, 3, 3);
    ExpectVector(v.PutNull(), 0, 0, 0);
}

TEST(Vector3Members, InterpolationNormalisationAngleAndAbsolute) {
    CVector3 v;
    ExpectVector(v.LinearlyInterpolate(CVector3(0, 0, 0), CVector3(2, 4, -2), 0.25), 0.5, 1, -0.5);
    ASSERT_EQ(v.Normalize(CVector3(3, 0, 4)), CStatus::OK);
    ExpectVector(v, 0.6, 0, 0.8);
    EXPECT_NE(v.Normalize(CVector3()), CStatus::OK);
    ExpectVector(v, 0.6, 0, 0.8);  // as it was
    EXPECT_NEAR(CVector3(1, 0, 0).GetAngle(CVector3(0, 2, 0)), kPi / 2, 1e-15);
    EXPECT_NEAR(CVector3(1, 0, 0).GetAngle(CVector3(-3, 0, 0)), kPi, 1e-15);
    EXPECT_NEAR(CVector3(1, 1, 0).GetAngle(CVector3(1, 0, 0)), kPi / 4, 1e-15);
    EXPECT_EQ(CVector3(1, 0, 0).GetAngle(CVector3()), 0.0);
    ExpectVector(v.Absolute(CVector3(-1, 2, -3)), 1, 2, 3);
    CVector3 w(-4, 0, 5);
    ExpectVector(w.AbsoluteInPlace(), 4, 0, 5);
}

TEST(Vector3Members, PointThroughATransformation) {
    // A quarter turn about z, then up by 5.
    CVector3 p;
    ExpectVector(p.MulByTransformation(CVector3(1, 0, 0), RotationZ(90, CVector3(0, 0, 5))), 0, 1, 5);
    ExpectVector(p.MulByTransformationInPlace(Translation(1, 0, 0)), 1, 1, 5);
}

TEST(Vector3Members, TransposedInverse) {
    // Scale by 2, 4, 8, then move by (1, 2, 3): the inverse moves back first, so its last row is
    // (−1/2, −2/4, −3/8); transposed, that is the last column.
    const CMatrix4 m(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1);
    CMatrix4 t;
    ASSERT_TRUE(t.TransposeInverse(m));
    const CMatrix4 expected(0.5, 0, 0, -0.5, 0, 0.25, 0, -0.5, 0, 0, 0.125, -0.375, 0, 0, 0, 1);
    EXPECT_TRUE(t == expected);
    CMatrix4 same = m;
    ASSERT_TRUE(same.TransposeInverseInPlace());
    EXPECT_TRUE(same == expected);
    CMatrix4 singular;  // all zeros
    EXPECT_FALSE(singular.TransposeInverseInPlace());
    EXPECT_FALSE(t.TransposeInverse(singular));
    EXPECT_TRUE(t == expected);  // unchanged
}

}  // namespace
}  // namespace simhost_test
