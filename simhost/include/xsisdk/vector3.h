// CVector3: a point or direction of three doubles; points are row vectors (p' = p · M).
#pragma once
#include "decl.h"

namespace XSI {

class CMatrix4;

class XSISDKIMPEXP CVector3 {
public:
    CVector3() = default;
    CVector3(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetZ() const { return m_z; }
    void PutX(double v) { m_x = v; }
    void PutY(double v) { m_y = v; }
    void PutZ(double v) { m_z = v; }
    void Get(double& x, double& y, double& z) const { x = m_x; y = m_y; z = m_z; }
    CVector3& Set(double x, double y, double z) { m_x = x; m_y = y; m_z = z; return *this; }

    // this = v · M (v taken as (x, y, z, 1)); v may be this.
    CVector3& MulByMatrix4(const CVector3& v, const CMatrix4& m);
    // this = this · M
    CVector3& MulByMatrix4InPlace(const CMatrix4& m);

    CVector3& Add(const CVector3& a, const CVector3& b) { return Set(a.m_x + b.m_x, a.m_y + b.m_y, a.m_z + b.m_z); }
    CVector3& Sub(const CVector3& a, const CVector3& b) { return Set(a.m_x - b.m_x, a.m_y - b.m_y, a.m_z - b.m_z); }
    CVector3& Scale(double s, const CVector3& v) { return Set(s * v.m_x, s * v.m_y, s * v.m_z); }
    double Dot(const CVector3& o) const { return m_x * o.m_x + m_y * o.m_y + m_z * o.m_z; }
    CVector3& Cross(const CVector3& a, const CVector3& b) {
        return Set(a.m_y * b.m_z - a.m_z * b.m_y, a.m_z * b.m_x - a.m_x * b.m_z, a.m_x * b.m_y - a.m_y * b.m_x);
    }
    double GetLengthSquared() const { return Dot(*this); }
    double GetLength() const;

private:
    // Exactly three doubles, so that an array of CVector3 is an array of 3·P doubles.
    double m_x = 0.0, m_y = 0.0, m_z = 0.0;
};

}  // namespace XSI
