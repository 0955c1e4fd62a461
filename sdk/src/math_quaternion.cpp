// CQuaternion: length, normalisation, comparison, shortest-path slerp and the exchange with a
// rotation, the members the host keeps in its library; and CRotation, which holds a unit quaternion.
#include <cmath>

#include "xsi_quaternion.h"

namespace XSI {
namespace MATH {

namespace {

const CQuaternion& QuaternionOf(void* p) { return *static_cast<const CQuaternion*>(p); }

}  // namespace

CRotation::CRotation() : m_ptr(new CQuaternion()) {}
CRotation::CRotation(const CRotation& in_rotation) : m_ptr(new CQuaternion(QuaternionOf(in_rotation.m_ptr))) {}
CRotation::~CRotation() { delete static_cast<CQuaternion*>(m_ptr); }
CRotation& CRotation::operator=(const CRotation& in_rotation) {
    *static_cast<CQuaternion*>(m_ptr) = QuaternionOf(in_rotation.m_ptr);
    return *this;
}

CQuaternion& CQuaternion::operator=(const CRotation& in_rotation) { return *this = QuaternionOf(in_rotation.m_ptr); }
CQuaternion& CQuaternion::SetFromRotation(const CRotation& in_rotation) { return *this = in_rotation; }

CRotation CQuaternion::GetRotation() const {
    CRotation rotation;
    CQuaternion& unit = *static_cast<CQuaternion*>(rotation.m_ptr);
    const double len = GetLength();
    if (len > 0.0 && std::isfinite(len)) unit.Set(m_dW / len, m_dX / len, m_dY / len, m_dZ / len);
    return rotation;
}

bool CQuaternion::EpsilonEquals(const CQuaternion& in_q, double in_dEpsilon) const {
    if (this == &in_q) return true;
    const double e = std::fabs(in_dEpsilon);
    return std::fabs(m_dW - in_q.m_dW) < e && std::fabs(m_dX - in_q.m_dX) < e && std::fabs(m_dY - in_q.m_dY) < e &&
           std::fabs(m_dZ - in_q.m_dZ) < e;
}

double CQuaternion::GetLength() const { return std::sqrt(GetLengthSquared()); }

CQuaternion& CQuaternion::Normalize() {
    const double len = GetLength();
    if (!(len > 0.0) || !std::isfinite(len)) return *this;
    return Set(m_dW / len, m_dX / len, m_dY / len, m_dZ / len);
}

CQuaternion& CQuaternion::Slerp(const CQuaternion& a, const CQuaternion& b, double u) {
    double bw = b.m_dW, bx = b.m_dX, by = b.m_dY, bz = b.m_dZ;
    double dot = a.m_dW * bw + a.m_dX * bx + a.m_dY * by + a.m_dZ * bz;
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
    Set(ka * a.m_dW + kb * bw, ka * a.m_dX + kb * bx, ka * a.m_dY + kb * by, ka * a.m_dZ + kb * bz);
    const double len = GetLength();
    if (!(len > 0.0) || !std::isfinite(len)) return SetIdentity();
    return Set(m_dW / len, m_dX / len, m_dY / len, m_dZ / len);
}

}  // namespace MATH
}  // namespace XSI
