// CVector3: a point or direction of three doubles; points are row vectors (p' = p · M).
#pragma once
#include "xsi_decl.h"
#include "xsi_status.h"

namespace XSI {
namespace MATH {

class CMatrix4;

class SICPPSDKDECL CVector3 {
public:
    CVector3() : m_x(0.0), m_y(0.0), m_z(0.0) {}
    CVector3(double in_dX, double in_dY, double in_dZ) : m_x(in_dX), m_y(in_dY), m_z(in_dZ) {}

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetZ() const { return m_z; }
    CVector3& PutX(double in_dVal) { m_x = in_dVal; return *this; }
    CVector3& PutY(double in_dVal) { m_y = in_dVal; return *this; }
    CVector3& PutZ(double in_dVal) { m_z = in_dVal; return *this; }
    void Get(double& io_dX, double& io_dY, double& io_dZ) const { io_dX = m_x; io_dY = m_y; io_dZ = m_z; }
    CVector3& Set(double in_dX, double in_dY, double in_dZ) { m_x = in_dX; m_y = in_dY; m_z = in_dZ; return *this; }

    // this = (v, 1) · M divided by the resulting w; v may be this.
    CVector3& MulByMatrix4(const CVector3& in_vector3, const CMatrix4& in_matrix4);
    CVector3& MulByMatrix4InPlace(const CMatrix4& in_matrix4);

    CVector3& Add(const CVector3& in_a, const CVector3& in_b) { return Set(in_a.m_x + in_b.m_x, in_a.m_y + in_b.m_y, in_a.m_z + in_b.m_z); }
    CVector3& AddInPlace(const CVector3& in_b) { return Add(*this, in_b); }
    CVector3& Sub(const CVector3& in_a, const CVector3& in_b) { return Set(in_a.m_x - in_b.m_x, in_a.m_y - in_b.m_y, in_a.m_z - in_b.m_z); }
    CVector3& SubInPlace(const CVector3& in_b) { return Sub(*this, in_b); }
    CVector3& Scale(double in_dAlpha, const CVector3& in_v) { return Set(in_dAlpha * in_v.m_x, in_dAlpha * in_v.m_y, in_dAlpha * in_v.m_z); }
    CVector3& ScaleInPlace(double in_dAlpha) { return Scale(in_dAlpha, *this); }
    CVector3& Negate(const CVector3& in_v) { return Set(-in_v.m_x, -in_v.m_y, -in_v.m_z); }
    CVector3& NegateInPlace() { return Negate(*this); }
    double Dot(const CVector3& in_v) const { return m_x * in_v.m_x + m_y * in_v.m_y + m_z * in_v.m_z; }
    CVector3& Cross(const CVector3& in_a, const CVector3& in_b) {
        return Set(in_a.m_y * in_b.m_z - in_a.m_z * in_b.m_y, in_a.m_z * in_b.m_x - in_a.m_x * in_b.m_z,
                   in_a.m_x * in_b.m_y - in_a.m_y * in_b.m_x);
    }
    double GetLength() const;
    double GetLengthSquared() const { return Dot(*this); }
    CStatus NormalizeInPlace();  // fails on a zero vector, which stays as it is
    bool EpsilonEquals(const CVector3& in_v, double in_dEpsilon) const;

private:
    // Exactly three doubles, so that an array of CVector3 is an array of 3·P doubles.
    double m_x, m_y, m_z;
};

}  // namespace MATH
}  // namespace XSI
