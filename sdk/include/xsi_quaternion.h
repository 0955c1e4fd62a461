// CQuaternion: four doubles, stored x, y, z, w although the constructor, Get and Set take w first.
#pragma once
#include <cassert>
#include "xsi_decl.h"
#include "xsi_rotation.h"
#include "xsi_vector3.h"
#include "xsi_vector4.h"

namespace XSI {
namespace MATH {

// Inline as in the host's header, except the length, normalisation and slerp.
class SICPPSDKDECL CQuaternion {
public:
    SICPPSDK_INLINE CQuaternion() { SetIdentity(); }
    SICPPSDK_INLINE CQuaternion(double in_dW, double in_dX, double in_dY, double in_dZ) { Set(in_dW, in_dX, in_dY, in_dZ); }
    // A vector gives (w 1, x, y, z).
    SICPPSDK_INLINE CQuaternion(const CVector3& in_v) { Set(in_v); }
    // A 4-vector gives (x, y, z, w) in that order.
    SICPPSDK_INLINE CQuaternion(const CVector4& in_v) { Set(in_v); }
    SICPPSDK_INLINE CQuaternion(const CRotation& in_rotation) { *this = in_rotation; }
    SICPPSDK_INLINE CQuaternion(const CQuaternion& in_q) { *this = in_q; }
    ~CQuaternion() {}
    SICPPSDK_INLINE CQuaternion& operator=(const CQuaternion& in_q) {
        m_dW = in_q.m_dW; m_dX = in_q.m_dX; m_dY = in_q.m_dY; m_dZ = in_q.m_dZ;
        return *this;
    }
    // The rotation's unit quaternion.
    CQuaternion& operator=(const CRotation& in_rotation);

    SICPPSDK_INLINE void Get(double& io_dW, double& io_dX, double& io_dY, double& io_dZ) const {
        io_dW = m_dW; io_dX = m_dX; io_dY = m_dY; io_dZ = m_dZ;
    }
    SICPPSDK_INLINE CQuaternion& Set(double in_dW, double in_dX, double in_dY, double in_dZ) {
        m_dW = in_dW; m_dX = in_dX; m_dY = in_dY; m_dZ = in_dZ;
        return *this;
    }
    SICPPSDK_INLINE void Get(CVector4& io_v) const { io_v.Set(m_dX, m_dY, m_dZ, m_dW); }
    SICPPSDK_INLINE CQuaternion& Set(const CVector3& in_v) { return Set(1.0, in_v.GetX(), in_v.GetY(), in_v.GetZ()); }
    SICPPSDK_INLINE CQuaternion& Set(const CVector4& in_v) { return Set(in_v.GetW(), in_v.GetX(), in_v.GetY(), in_v.GetZ()); }
    SICPPSDK_INLINE CQuaternion& Copy(const CQuaternion& in_q) { return *this = in_q; }
    // 0 w, 1 x, 2 y, 3 z; 0.0 and no write out of range (and an assertion in a debug build).
    SICPPSDK_INLINE double GetValue(short in_sIndex) const {
        assert(in_sIndex >= 0 && in_sIndex <= 3);
        switch (in_sIndex) {
            case 0: return m_dW;
            case 1: return m_dX;
            case 2: return m_dY;
            case 3: return m_dZ;
            default: return 0.0;
        }
    }
    SICPPSDK_INLINE void PutValue(short in_sIndex, double in_dVal) {
        assert(in_sIndex >= 0 && in_sIndex <= 3);
        switch (in_sIndex) {
            case 0: m_dW = in_dVal; break;
            case 1: m_dX = in_dVal; break;
            case 2: m_dY = in_dVal; break;
            case 3: m_dZ = in_dVal; break;
            default: break;
        }
    }
    SICPPSDK_INLINE double GetW() const { return m_dW; }
    SICPPSDK_INLINE double GetX() const { return m_dX; }
    SICPPSDK_INLINE double GetY() const { return m_dY; }
    SICPPSDK_INLINE double GetZ() const { return m_dZ; }
    SICPPSDK_INLINE CQuaternion& PutW(double in_dVal) { m_dW = in_dVal; return *this; }
    SICPPSDK_INLINE CQuaternion& PutX(double in_dVal) { m_dX = in_dVal; return *this; }
    SICPPSDK_INLINE CQuaternion& PutY(double in_dVal) { m_dY = in_dVal; return *this; }
    SICPPSDK_INLINE CQuaternion& PutZ(double in_dVal) { m_dZ = in_dVal; return *this; }

    double GetLengthSquared() const;
    double GetLength() const;
    // Scaled to unit length; the zero quaternion stays as it is.
    CQuaternion& Normalize();
    // this = a · b (Hamilton product) from locals, so a or b may be this.
    SICPPSDK_INLINE CQuaternion& Mul(const CQuaternion& in_a, const CQuaternion& in_b) {
        const double w1 = in_a.m_dW, x1 = in_a.m_dX, y1 = in_a.m_dY, z1 = in_a.m_dZ;
        const double w2 = in_b.m_dW, x2 = in_b.m_dX, y2 = in_b.m_dY, z2 = in_b.m_dZ;
        return Set(((w1 * w2 - x1 * x2) - y1 * y2) - z1 * z2,
                   ((w1 * x2 + w2 * x1) + y1 * z2) - y2 * z1,
                   ((w1 * y2 + w2 * y1) - x1 * z2) + x2 * z1,
                   ((w1 * z2 + w2 * z1) + x1 * y2) - x2 * y1);
    }
    SICPPSDK_INLINE CQuaternion& MulInPlace(const CQuaternion& in_q) { return Mul(*this, in_q); }
    SICPPSDK_INLINE CQuaternion& operator*=(const CQuaternion& in_q) { return MulInPlace(in_q); }
    SICPPSDK_INLINE CQuaternion& Add(const CQuaternion& in_a, const CQuaternion& in_b) {
        return Set(in_a.m_dW + in_b.m_dW, in_a.m_dX + in_b.m_dX, in_a.m_dY + in_b.m_dY, in_a.m_dZ + in_b.m_dZ);
    }
    SICPPSDK_INLINE CQuaternion& AddInPlace(const CQuaternion& in_q) { return Add(*this, in_q); }
    SICPPSDK_INLINE CQuaternion& operator+=(const CQuaternion& in_q) { return AddInPlace(in_q); }
    SICPPSDK_INLINE CQuaternion& Sub(const CQuaternion& in_a, const CQuaternion& in_b) {
        return Set(in_a.m_dW - in_b.m_dW, in_a.m_dX - in_b.m_dX, in_a.m_dY - in_b.m_dY, in_a.m_dZ - in_b.m_dZ);
    }
    SICPPSDK_INLINE CQuaternion& SubInPlace(const CQuaternion& in_q) { return Sub(*this, in_q); }
    SICPPSDK_INLINE CQuaternion& operator-=(const CQuaternion& in_q) { return SubInPlace(in_q); }
    SICPPSDK_INLINE CQuaternion& Negate(const CQuaternion& in_q) { return Set(-in_q.m_dW, -in_q.m_dX, -in_q.m_dY, -in_q.m_dZ); }
    SICPPSDK_INLINE CQuaternion& NegateInPlace() { return Negate(*this); }
    SICPPSDK_INLINE CQuaternion& Conjugate(const CQuaternion& in_q) { return Set(in_q.m_dW, -in_q.m_dX, -in_q.m_dY, -in_q.m_dZ); }
    SICPPSDK_INLINE CQuaternion& ConjugateInPlace() { return Conjugate(*this); }
    // The conjugate: no division by the squared length, so only a unit quaternion is inverted.
    SICPPSDK_INLINE CQuaternion& Invert(const CQuaternion& in_q) { return Conjugate(in_q); }
    SICPPSDK_INLINE CQuaternion& InvertInPlace() { return Invert(*this); }
    SICPPSDK_INLINE CQuaternion& SetIdentity() { return Set(1.0, 0.0, 0.0, 0.0); }
    SICPPSDK_INLINE bool Equals(const CQuaternion& in_q) const {
        return this == &in_q || (m_dW == in_q.m_dW && m_dX == in_q.m_dX && m_dY == in_q.m_dY && m_dZ == in_q.m_dZ);
    }
    SICPPSDK_INLINE bool operator==(const CQuaternion& in_q) const { return Equals(in_q); }
    SICPPSDK_INLINE bool operator!=(const CQuaternion& in_q) const { return !Equals(in_q); }
    // The same object, or every component closer than |epsilon| (strictly).
    bool EpsilonEquals(const CQuaternion& in_q, double in_dEpsilon) const;
    // Shortest-path spherical interpolation of unit quaternions, u in [0, 1]; the result is unit.
    CQuaternion& Slerp(const CQuaternion& in_q1, const CQuaternion& in_q2, double in_dU);
    // The rotation as a unit quaternion (the identity for the zero quaternion), and back.
    CQuaternion& SetFromRotation(const CRotation& in_rotation);
    CRotation GetRotation() const;

private:
    double m_dX, m_dY, m_dZ, m_dW;
};

// Declared without the inline macro in the class, defined inline here as the host's header does.
inline double CQuaternion::GetLengthSquared() const { return ((m_dW * m_dW + m_dX * m_dX) + m_dY * m_dY) + m_dZ * m_dZ; }

}  // namespace MATH
}  // namespace XSI
