// CQuaternion: four doubles (w, x, y, z), w the scalar part.
#pragma once
#include "decl.h"

namespace XSI {

class XSISDKIMPEXP CQuaternion {
public:
    CQuaternion() = default;  // the identity rotation (1, 0, 0, 0)
    CQuaternion(double w, double x, double y, double z) : m_w(w), m_x(x), m_y(y), m_z(z) {}

    double GetW() const { return m_w; }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetZ() const { return m_z; }
    void PutW(double v) { m_w = v; }
    void PutX(double v) { m_x = v; }
    void PutY(double v) { m_y = v; }
    void PutZ(double v) { m_z = v; }
    void Get(double& w, double& x, double& y, double& z) const { w = m_w; x = m_x; y = m_y; z = m_z; }
    CQuaternion& Set(double w, double x, double y, double z) { m_w = w; m_x = x; m_y = y; m_z = z; return *this; }

    double GetLengthSquared() const { return m_w * m_w + m_x * m_x + m_y * m_y + m_z * m_z; }
    double GetLength() const;
    // this = a · b (Hamilton product)
    CQuaternion& Mul(const CQuaternion& a, const CQuaternion& b);
    CQuaternion& Conjugate(const CQuaternion& q) { return Set(q.m_w, -q.m_x, -q.m_y, -q.m_z); }
    CQuaternion& NormalizeInPlace();  // a zero quaternion becomes the identity
    // Unit rotation of angle (radians) about an axis (normalised here).
    CQuaternion& SetFromAxisAngle(double ax, double ay, double az, double angle);
    // Shortest-path spherical interpolation of unit quaternions, u in [0, 1].
    CQuaternion& Slerp(const CQuaternion& a, const CQuaternion& b, double u);

private:
    double m_w = 1.0, m_x = 0.0, m_y = 0.0, m_z = 0.0;
};

}  // namespace XSI
