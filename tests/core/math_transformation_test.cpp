// CTransformation: splitting a matrix into scaling, rotation and translation, and composing it back.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "geometry_helpers.h"
#include "simhost/host.h"

using namespace testgeo;
using XSI::MATH::CMatrix4;
using XSI::MATH::CQuaternion;
using XSI::MATH::CTransformation;
using XSI::MATH::CVector3;

namespace {

double AbsDot(const CQuaternion& a, const CQuaternion& b) {
    return std::fabs(a.GetW() * b.GetW() + a.GetX() * b.GetX() + a.GetY() * b.GetY() + a.GetZ() * b.GetZ());
}

}  // namespace

TEST(Transformation, SplitGivesBackRotationAndTranslationForEveryAngle) {
    const Vec axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {-1, 2, 0.5}, {0.3, -0.2, -4}};
    const double degrees[] = {0, 1e-7, 30, 90, 120, 179, 179.9999, 180};
    // Uniform negative scales keep the rotation; single-axis mirrors are tested separately.
    const Vec scales[] = {{1, 1, 1}, {2, 3, 4}, {0.01, 5, 1}, {-2, -2, -2}, {1e-4, 1e-4, 1e-4}};
    for (const Vec& axis : axes)
        for (double deg : degrees)
            for (const Vec& s : scales) {
                const double angle = deg * kPi / 180;
                const Vec t{deg, -3.5, 1e3};
                const CMatrix4 m = ScaleRotateTranslate(s, axis, angle, t);
                CTransformation x;
                x.SetMatrix4(m);
                std::ostringstream what;
                what << "axis " << axis.x << "," << axis.y << "," << axis.z << " deg " << deg
                     << " scale " << s.x << "," << s.y << "," << s.z;
                SCOPED_TRACE(what.str());
                const CQuaternion q = x.GetRotationQuaternion();
                EXPECT_NEAR(q.GetLength(), 1.0, 1e-12);
                EXPECT_NEAR(AbsDot(q, AxisAngle(axis, angle)), 1.0, 1e-12);
                EXPECT_EQ(x.GetTranslation().GetX(), t.x);
                EXPECT_EQ(x.GetTranslation().GetY(), t.y);
                EXPECT_EQ(x.GetTranslation().GetZ(), t.z);
                EXPECT_NEAR(x.GetScaling().GetX(), s.x, 1e-9 * std::fabs(s.x) + 1e-12);
                EXPECT_NEAR(x.GetScaling().GetY(), s.y, 1e-9 * std::fabs(s.y) + 1e-12);
                EXPECT_NEAR(x.GetScaling().GetZ(), s.z, 1e-9 * std::fabs(s.z) + 1e-12);
                EXPECT_TRUE(x.GetMatrix4().EpsilonEquals(m, 0.0));  // kept exactly as set
            }
}

TEST(Transformation, MirroringScaleGoesToTheScalingPart) {
    // One negative axis is a mirror: no proper rotation reproduces it, so the split must give a
    // rotation R and scaling s with diag(s) · R equal to the block, and s carrying the sign.
    const Vec scales[] = {{-1, 1, 1}, {2, -3, 4}, {1, 1, -0.5}, {-1, -1, -1}};
    const double degrees[] = {0, 45, 180};
    for (const Vec& s : scales)
        for (double deg : degrees) {
            const CMatrix4 m = ScaleRotateTranslate(s, {1, -2, 0.5}, deg * kPi / 180, {1, 2, 3});
            CTransformation x;
            x.SetMatrix4(m);
            const CVector3 sc = x.GetScaling();
            EXPECT_LT(sc.GetX() * sc.GetY() * sc.GetZ(), 0.0);
            CTransformation rebuilt;
            rebuilt.SetRotationFromQuaternion(x.GetRotationQuaternion());
            simhost::SetScaling(rebuilt, sc);
            rebuilt.SetTranslation(x.GetTranslation());
            EXPECT_TRUE(rebuilt.GetMatrix4().EpsilonEquals(m, 1e-12)) << s.x << s.y << s.z << " " << deg;
        }
}

TEST(Transformation, ShearAndFlatBlocksKeepTheirRotation) {
    const CQuaternion r = AxisAngle({1, 2, -1}, 2.5);
    const CMatrix4 rot = RotateTranslate({1, 2, -1}, 2.5, {0, 0, 0});
    // A symmetric stretch along tilted axes (shear in the mesh's frame), then the rotation.
    const CMatrix4 stretch(2, 0.5, 0.1, 0, 0.5, 1.5, 0.2, 0, 0.1, 0.2, 1, 0, 0, 0, 0, 1);
    // A block flattened onto a plane: rank 2 still has one nearest rotation.
    const CMatrix4 flat = ScaleRotateTranslate({1, 0, 2}, {0, 0, 1}, 0, {0, 0, 0});
    for (const CMatrix4& pre : {stretch, flat}) {
        CTransformation x;
        x.SetMatrix4(Product(pre, rot));
        EXPECT_NEAR(AbsDot(x.GetRotationQuaternion(), r), 1.0, 1e-12);
    }
    // A zero block has no rotation at all: the identity, and finite.
    CTransformation zero;
    zero.SetMatrix4(CMatrix4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 1));
    EXPECT_NEAR(AbsDot(zero.GetRotationQuaternion(), CQuaternion()), 1.0, 1e-15);
    EXPECT_EQ(zero.GetTranslation().GetY(), 8);
}

TEST(Transformation, SettingAPartComposesScaleRotateTranslate) {
    CTransformation x;
    simhost::SetScaling(x, CVector3(2, 1, 3));
    x.SetRotationFromQuaternion(CQuaternion(2, 0, 0, 2));  // 90° about z, normalised here
    x.SetTranslationFromValues(1, 0, -1);
    // (1, 1, 1) scaled to (2, 1, 3), turned 90° about z to (−1, 2, 3), moved to (0, 2, 2).
    CVector3 p(1, 1, 1);
    p.MulByMatrix4InPlace(x.GetMatrix4());
    EXPECT_NEAR(p.GetX(), 0, 1e-12);
    EXPECT_NEAR(p.GetY(), 2, 1e-12);
    EXPECT_NEAR(p.GetZ(), 2, 1e-12);
}
