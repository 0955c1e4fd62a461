// CQuaternion: four doubles (w, x, y, z), w the scalar part.
#pragma once
#include "xsi_decl.h"

namespace XSI {
namespace MATH {

class SICPPSDKDECL CQuaternion {
public:
    CQuaternion() : m_x(0.0), m_y(0.0), m_z(0.0), m_w(1.0) {}  // the identity rotation
    CQuaternion(double in_dW, double in_dX, double in_dY, double in_dZ)
        : m_x(in_dX), m_y(in_dY), m_z(in_dZ), m_w(in_dW) {}

    void Get(double& io_dW, double& io_dX, double& io_dY, double& io_dZ) const {
        io_dW = m_w; io_dX = m_x; io_dY = m_y; io_dZ = m_z;
    }
    CQuaternion& Set(double in_dW, double in_dX, double in_dY, double in_dZ) {
        m_w = in_dW; m_x = in_dX; m_y = in_dY; m_z = in_dZ;
        return *this;
    }
    double GetW() const { return m_w; }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetZ() const { return m_z; }
    CQuaternion& PutW(double in_dVal) { m_w = in_dVal; return *this; }
    CQuaternion& PutX(double in_dVal) { m_x = in_dVal; return *this; }
    CQuaternion& PutY(double in_dVal) { m_y = in_dVal; return *this; }
    CQuaternion& PutZ(double in_dVal) { m_z = in_dVal; return *this; }

    double GetLengthSquared() const { return m_w * m_w + m_x * m_x + m_y * m_y + m_z * m_z; }
    double GetLength() const;
    // this = a · b (Hamilton product); a or b may be this.
    CQuaternion& Mul(const CQuaternion& in_q1, const CQuaternion& in_q2);
    CQuaternion& MulInPlace(const CQuaternion& in_q) { return Mul(*this, in_q); }
    CQuaternion& Conjugate(const CQuaternion& in_q) { return Set(in_q.m_w, -in_q.m_x, -in_q.m_y, -in_q.m_z); }
    CQuaternion& ConjugateInPlace() { return Conjugate(*this); }
    CQuaternion& SetIdentity() { return Set(1.0, 0.0, 0.0, 0.0); }
    // Shortest-path spherical interpolation of unit quaternions, u in [0, 1]; the result is unit.
    CQuaternion& Slerp(const CQuaternion& in_q1, const CQuaternion& in_q2, double in_dU);

private:
    double m_x, m_y, m_z, m_w;
};

}  // namespace MATH
}  // namespace XSI
