// CQuaternion: Hamilton product and the shortest-path slerp the host interpolates keys with.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry_helpers.h"
#include "simhost/host.h"

using namespace testgeo;
using XSI::MATH::CQuaternion;

namespace {

// Same rotation: q or −q.
void ExpectSameRotation(const CQuaternion& a, const CQuaternion& b, double tol = 1e-12) {
    const double dot = a.GetW() * b.GetW() + a.GetX() * b.GetX() + a.GetY() * b.GetY() + a.GetZ() * b.GetZ();
    EXPECT_NEAR(std::fabs(dot), 1.0, tol) << a.GetW() << " " << a.GetX() << " " << a.GetY() << " " << a.GetZ();
}

}  // namespace

TEST(Quaternion, ProductAxisAngleAndNormalisation) {
    // i · j = k in the Hamilton product.
    CQuaternion k;
    k.Mul(CQuaternion(0, 1, 0, 0), CQuaternion(0, 0, 1, 0));
    EXPECT_EQ(k.GetW(), 0);
    EXPECT_EQ(k.GetZ(), 1);
    // The runtime's axis-angle helper normalises the axis, and a zero axis gives no rotation.
    ExpectSameRotation(simhost::AxisAngle(2, 0, 0, kPi / 2), AxisAngle({1, 0, 0}, kPi / 2));
    ExpectSameRotation(simhost::AxisAngle(0, 0, 0, kPi / 2), CQuaternion());
}

TEST(Quaternion, SlerpTakesTheShortArc) {
    const CQuaternion a = AxisAngle({0, 0, 1}, 0.0);
    const CQuaternion b = AxisAngle({0, 0, 1}, kPi / 2);
    const CQuaternion minusB(-b.GetW(), -b.GetX(), -b.GetY(), -b.GetZ());
    struct Case { CQuaternion to; double u; double angle; };
    const Case cases[] = {
        {b, 0.0, 0.0}, {b, 0.5, kPi / 4}, {b, 1.0, kPi / 2},
        {minusB, 0.5, kPi / 4},  // same target with the other sign: still the 45° midpoint
        {AxisAngle({0, 0, 1}, 1e-9), 0.5, 0.5e-9},
    };
    for (const Case& c : cases) {
        CQuaternion q;
        q.Slerp(a, c.to, c.u);
        EXPECT_NEAR(q.GetLength(), 1.0, 1e-12);
        ExpectSameRotation(q, AxisAngle({0, 0, 1}, c.angle));
    }
}
