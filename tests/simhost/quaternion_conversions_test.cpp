// CQuaternion's exchange with vectors and rotations, its indexed access and its compound operators.
#include <gtest/gtest.h>

#include <cmath>

#include "simhost/host.h"

namespace simhost_test {
namespace {

using namespace XSI::MATH;

void ExpectWxyz(const CQuaternion& q, double w, double x, double y, double z) {
    EXPECT_EQ(q.GetW(), w);
    EXPECT_EQ(q.GetX(), x);
    EXPECT_EQ(q.GetY(), y);
    EXPECT_EQ(q.GetZ(), z);
}

TEST(QuaternionConversions, VectorsGiveXyzAndWInTheirOrder) {
    // A 4-vector is (x, y, z, w): its last coordinate is the quaternion's w.
    const CQuaternion fromFour = CVector4(1.0, 2.0, 3.0, 4.0);
    ExpectWxyz(fromFour, 4.0, 1.0, 2.0, 3.0);
    CVector4 out;
    CQuaternion(4.0, 1.0, 2.0, 3.0).Get(out);
    EXPECT_EQ(out.GetX(), 1.0);
    EXPECT_EQ(out.GetY(), 2.0);
    EXPECT_EQ(out.GetZ(), 3.0);
    EXPECT_EQ(out.GetW(), 4.0);
    // A 3-vector has w 1.
    ExpectWxyz(CQuaternion(CVector3(5.0, 6.0, 7.0)), 1.0, 5.0, 6.0, 7.0);
    CQuaternion q;
    ExpectWxyz(q.Set(CVector3(5.0, 6.0, 7.0)), 1.0, 5.0, 6.0, 7.0);
    ExpectWxyz(q.Set(CVector4(-1.0, -2.0, -3.0, 0.5)), 0.5, -1.0, -2.0, -3.0);
    CQuaternion copy;
    ExpectWxyz(copy.Copy(q), 0.5, -1.0, -2.0, -3.0);
}

TEST(QuaternionConversions, IndexZeroIsW) {
    CQuaternion q(4.0, 1.0, 2.0, 3.0);
    const double expected[4] = {4.0, 1.0, 2.0, 3.0};
    for (short i = 0; i < 4; ++i) EXPECT_EQ(q.GetValue(i), expected[i]) << i;
    for (short i = 0; i < 4; ++i) q.PutValue(i, 10.0 + i);
    ExpectWxyz(q, 10.0, 11.0, 12.0, 13.0);
#ifdef NDEBUG  // out of range asserts in a debug build
    EXPECT_EQ(q.GetValue(4), 0.0);
    EXPECT_EQ(q.GetValue(-1), 0.0);
    q.PutValue(4, 99.0);
    ExpectWxyz(q, 10.0, 11.0, 12.0, 13.0);
#endif
}

TEST(QuaternionConversions, RotationsHoldTheUnitQuaternion) {
    const double h = std::sqrt(0.5);
    // A quarter turn about z, given at twice its length: the rotation keeps the unit one.
    const CRotation quarter = CQuaternion(2.0 * h, 0.0, 0.0, 2.0 * h).GetRotation();
    const CQuaternion back = quarter;
    EXPECT_TRUE(back.EpsilonEquals(CQuaternion(h, 0.0, 0.0, h), 1e-15));
    CQuaternion set;
    EXPECT_TRUE(set.SetFromRotation(quarter).EpsilonEquals(CQuaternion(h, 0.0, 0.0, h), 1e-15));
    // No rotation: the default, and the zero quaternion's.
    ExpectWxyz(CQuaternion(CRotation()), 1.0, 0.0, 0.0, 0.0);
    ExpectWxyz(CQuaternion(CQuaternion(0.0, 0.0, 0.0, 0.0).GetRotation()), 1.0, 0.0, 0.0, 0.0);
    // A copied rotation is its own.
    CRotation kept = quarter;
    CRotation changed = quarter;
    changed = CRotation();
    EXPECT_TRUE(CQuaternion(kept).EpsilonEquals(CQuaternion(h, 0.0, 0.0, h), 1e-15));
    ExpectWxyz(CQuaternion(changed), 1.0, 0.0, 0.0, 0.0);
}

TEST(QuaternionConversions, EpsilonEqualsIsStrictAndTakesTheMagnitude) {
    const CQuaternion a(1.0, 0.0, 0.0, 0.0), b(1.0, 0.5, 0.0, 0.0);
    EXPECT_FALSE(a.EpsilonEquals(b, 0.5));
    EXPECT_TRUE(a.EpsilonEquals(b, 0.75));
    EXPECT_TRUE(a.EpsilonEquals(b, -0.75));
    EXPECT_TRUE(a.EpsilonEquals(a, 0.0));
}

TEST(QuaternionConversions, CompoundOperators) {
    CQuaternion q(0.0, 1.0, 0.0, 0.0);  // i
    q *= CQuaternion(0.0, 0.0, 1.0, 0.0);  // i · j = k
    ExpectWxyz(q, 0.0, 0.0, 0.0, 1.0);
    q += CQuaternion(1.0, 2.0, 3.0, 4.0);
    ExpectWxyz(q, 1.0, 2.0, 3.0, 5.0);
    q -= CQuaternion(1.0, 1.0, 1.0, 1.0);
    ExpectWxyz(q, 0.0, 1.0, 2.0, 4.0);
}

}  // namespace
}  // namespace simhost_test
