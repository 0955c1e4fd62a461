// Independent geometry for expectations: Rodrigues rotations and matrices built by hand.
#pragma once
#include <cmath>

#include "host/sdk.h"

namespace testgeo {

constexpr double kPi = 3.14159265358979323846;

struct Vec {
    double x, y, z;
};

inline Vec Normalized(Vec a) {
    const double l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return {a.x / l, a.y / l, a.z / l};
}

// Rodrigues: p turned by angle (radians) about the unit axis, right-handed.
inline Vec Rotate(Vec p, Vec axis, double angle) {
    const Vec k = Normalized(axis);
    const double c = std::cos(angle), s = std::sin(angle);
    const double kp = k.x * p.x + k.y * p.y + k.z * p.z;
    const Vec cross{k.y * p.z - k.z * p.y, k.z * p.x - k.x * p.z, k.x * p.y - k.y * p.x};
    return {p.x * c + cross.x * s + k.x * kp * (1 - c),
            p.y * c + cross.y * s + k.y * kp * (1 - c),
            p.z * c + cross.z * s + k.z * kp * (1 - c)};
}

// Row-vector matrix diag(scale) · R · T: p' = Rotate(p ∘ scale) + t. Row i of R is the image of
// basis vector i, which is how a row-vector matrix is laid out.
inline XSI::MATH::CMatrix4 ScaleRotateTranslate(Vec scale, Vec axis, double angle, Vec t) {
    const Vec ex = Rotate({1, 0, 0}, axis, angle);
    const Vec ey = Rotate({0, 1, 0}, axis, angle);
    const Vec ez = Rotate({0, 0, 1}, axis, angle);
    return XSI::MATH::CMatrix4(scale.x * ex.x, scale.x * ex.y, scale.x * ex.z, 0,
                         scale.y * ey.x, scale.y * ey.y, scale.y * ey.z, 0,
                         scale.z * ez.x, scale.z * ez.y, scale.z * ez.z, 0,
                         t.x, t.y, t.z, 1);
}

inline XSI::MATH::CMatrix4 RotateTranslate(Vec axis, double angle, Vec t) {
    return ScaleRotateTranslate({1, 1, 1}, axis, angle, t);
}

inline XSI::MATH::CMatrix4 Translate(Vec t) { return RotateTranslate({0, 0, 1}, 0.0, t); }

inline XSI::MATH::CMatrix4 Product(const XSI::MATH::CMatrix4& a, const XSI::MATH::CMatrix4& b) {
    XSI::MATH::CMatrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a.GetValue(r, k) * b.GetValue(k, c);
            m.SetValue(r, c, s);
        }
    return m;
}

// The unit quaternion (w, x, y, z) of a turn by angle about axis.
inline XSI::MATH::CQuaternion AxisAngle(Vec axis, double angle) {
    const Vec k = Normalized(axis);
    const double s = std::sin(angle / 2);
    return XSI::MATH::CQuaternion(std::cos(angle / 2), k.x * s, k.y * s, k.z * s);
}

inline XSI::MATH::CVector3 ToVector(Vec v) { return XSI::MATH::CVector3(v.x, v.y, v.z); }

// The host's default matrix is all zeros; the identity is asked for by name.
inline XSI::MATH::CMatrix4 Identity() {
    XSI::MATH::CMatrix4 m;
    return m.SetIdentity();
}

}  // namespace testgeo
