// CQuaternion: Hamilton product and shortest-path slerp.
#include <cmath>

#include "xsi_quaternion.h"

namespace XSI {
namespace MATH {

double CQuaternion::GetLength() const { return std::sqrt(GetLengthSquared()); }

CQuaternion& CQuaternion::Mul(const CQuaternion& a, const CQuaternion& b) {
    // Locals first: a or b may be this.
    const double aw = a.m_w, ax = a.m_x, ay = a.m_y, az = a.m_z;
    const double bw = b.m_w, bx = b.m_x, by = b.m_y, bz = b.m_z;
    return Set(aw * bw - ax * bx - ay * by - az * bz,
               aw * bx + bw * ax + ay * bz - az * by,
               aw * by + bw * ay + az * bx - ax * bz,
               aw * bz + bw * az + ax * by - ay * bx);
}

CQuaternion& CQuaternion::Slerp(const CQuaternion& a, const CQuaternion& b, double u) {
    double bw = b.m_w, bx = b.m_x, by = b.m_y, bz = b.m_z;
    double dot = a.m_w * bw + a.m_x * bx + a.m_y * by + a.m_z * bz;
    // q and −q are the same rotation: take the one on a's side for the shorter arc.
    if (dot < 0.0) {
        dot = -dot;
        bw = -bw; bx = -bx; by = -by; bz = -bz;
    }
    double ka, kb;
    if (dot > 0.9995) {
        // Nearly parallel: the sine below loses precision, and a normalised lerp is exact enough.
        ka = 1.0 - u;
        kb = u;
    } else {
        const double theta = std::acos(dot);
        const double s = std::sin(theta);
        ka = std::sin((1.0 - u) * theta) / s;
        kb = std::sin(u * theta) / s;
    }
    Set(ka * a.m_w + kb * bw, ka * a.m_x + kb * bx, ka * a.m_y + kb * by, ka * a.m_z + kb * bz);
    const double len = GetLength();
    if (!(len > 0.0) || !std::isfinite(len)) return SetIdentity();
    return Set(m_w / len, m_x / len, m_y / len, m_z / len);
}

}  // namespace MATH
}  // namespace XSI
