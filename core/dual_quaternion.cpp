// DualQuaternion arithmetic and its conversion to a row-vector matrix.
#include "core/dual_quaternion.h"

#include <cmath>

namespace vorlane {

XSI::MATH::CMatrix4 IdentityMatrix() {
    XSI::MATH::CMatrix4 identity;
    identity.SetIdentity();
    return identity;
}

// All zeros is the starting value for a sum, not the identity motion, whose real part is (1, 0, 0,
// 0); ToMatrix4 nevertheless turns it into the identity matrix.
DualQuaternion::DualQuaternion() : m_real(0.0, 0.0, 0.0, 0.0), m_dual(0.0, 0.0, 0.0, 0.0) {}

DualQuaternion::~DualQuaternion() = default;

DualQuaternion& DualQuaternion::operator=(const DualQuaternion& other) {
    m_real = other.m_real;
    m_dual = other.m_dual;
    return *this;
}

void DualQuaternion::SetZero() {
    m_real.Set(0.0, 0.0, 0.0, 0.0);
    m_dual.Set(0.0, 0.0, 0.0, 0.0);
}

DualQuaternion& DualQuaternion::AddScaled(float w, const DualQuaternion& o) {
    // The float weight is widened first, so products and sums are formed in double and the
    // weight's own rounding is the only single-precision step.
    const double wd = w;
    m_real.Set(wd * o.m_real.GetW() + m_real.GetW(), wd * o.m_real.GetX() + m_real.GetX(),
               wd * o.m_real.GetY() + m_real.GetY(), wd * o.m_real.GetZ() + m_real.GetZ());
    m_dual.Set(wd * o.m_dual.GetW() + m_dual.GetW(), wd * o.m_dual.GetX() + m_dual.GetX(),
               wd * o.m_dual.GetY() + m_dual.GetY(), wd * o.m_dual.GetZ() + m_dual.GetZ());
    return *this;
}

float DualQuaternion::DotReal(const XSI::MATH::CQuaternion& q) const {
    const double r = m_real.GetW() * q.GetW() + m_real.GetX() * q.GetX() +
                     m_real.GetY() * q.GetY() + m_real.GetZ() * q.GetZ();
    // Summed in double and rounded only here, so a tiny negative can lose its effect: -1e-50
    // becomes -0.0f, which a test for < 0 does not count as negative.
    return static_cast<float>(r);
}

void DualQuaternion::SetFromRotationTranslation(const XSI::MATH::CQuaternion& q, const XSI::MATH::CVector3& t) {
    m_real = q;
    const double qw = q.GetW(), qx = q.GetX(), qy = q.GetY(), qz = q.GetZ();
    const double tx = t.GetX(), ty = t.GetY(), tz = t.GetZ();
    // The dual part is half the product t · q, with t as a quaternion of zero real part. For no
    // rotation and t = (2, 0, 0) it is (0, 1, 0, 0), and ToMatrix4 recovers 2 · 1 · 1 / 1 = 2 as
    // the x translation.
    m_dual.Set(-0.5 * (tx * qx + ty * qy + tz * qz),
               0.5 * (qw * tx + ty * qz - tz * qy),
               0.5 * (qw * ty + tz * qx - tx * qz),
               0.5 * (qw * tz + tx * qy - ty * qx));
}

XSI::MATH::CMatrix4 DualQuaternion::ToMatrix4() const {
    const double w = m_real.GetW(), x = m_real.GetX(), y = m_real.GetY(), z = m_real.GetZ();
    const double dw = m_dual.GetW(), dx = m_dual.GetX(), dy = m_dual.GetY(), dz = m_dual.GetZ();
    const double L = m_real.GetLengthSquared();
    // Dividing by a zero length would fill the matrix with NaN and, through it, the mesh.
    if (L == 0.0 || !std::isfinite(L)) return IdentityMatrix();
    // Each entry is a product of two components over the squared length, so a common factor
    // cancels: real (2, 0, 0, 0) with dual (0, 2, 0, 0) gives x translation 2 · 2 · 2 / 4 = 2, as
    // the halved pair does. L is finite and non-zero here, so the last column is exactly 0, 0, 0,
    // 1.
    return XSI::MATH::CMatrix4(
        (w * w + x * x - y * y - z * z) / L, (2.0 * w * z + 2.0 * x * y) / L,
        (2.0 * x * z - 2.0 * w * y) / L, 0.0 / L,
        (2.0 * x * y - 2.0 * w * z) / L, (w * w - x * x + y * y - z * z) / L,
        (2.0 * w * x + 2.0 * y * z) / L, 0.0 / L,
        (2.0 * w * y + 2.0 * x * z) / L, (2.0 * y * z - 2.0 * w * x) / L,
        (w * w - x * x - y * y + z * z) / L, 0.0 / L,
        (2.0 * w * dx - 2.0 * dw * x + 2.0 * y * dz - 2.0 * z * dy) / L,
        (2.0 * w * dy - 2.0 * dw * y + 2.0 * z * dx - 2.0 * x * dz) / L,
        (2.0 * w * dz - 2.0 * dw * z + 2.0 * x * dy - 2.0 * y * dx) / L, L / L);
}

}  // namespace vorlane
