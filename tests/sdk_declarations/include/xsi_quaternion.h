// CQuaternion: stored x, y, z, w, although the constructor, Get and Set take w first. Inline as in
// the real header but GetLength, Normalize and Slerp; the default is the identity, the
// conversion from a vector has w = 1, and Invert is the conjugate (no division by the length).
#ifndef SDKDECL_XSI_QUATERNION_H
#define SDKDECL_XSI_QUATERNION_H
#include <assert.h>
#include "xsi_decl.h"
#include "xsi_rotation.h"
#include "xsi_vector3.h"
#include "xsi_vector4.h"

namespace XSI {
namespace MATH {

class SICPPSDKDECL CQuaternion {
public:
    SICPPSDK_INLINE CQuaternion();
    SICPPSDK_INLINE CQuaternion(double in_dW, double in_dX, double in_dY, double in_dZ);
    SICPPSDK_INLINE CQuaternion(const CVector3& in_vector3);
    SICPPSDK_INLINE CQuaternion(const CVector4& in_vector4);
    SICPPSDK_INLINE CQuaternion(const CRotation& in_rotation);
    SICPPSDK_INLINE CQuaternion(const CQuaternion& in_quaternion);
    ~CQuaternion() {}
    SICPPSDK_INLINE CQuaternion& operator=(const CQuaternion& in_quaternion);
    CQuaternion& operator=(const CRotation& in_rotation);

    SICPPSDK_INLINE void Get(double& io_dW, double& io_dX, double& io_dY, double& io_dZ) const;
    SICPPSDK_INLINE CQuaternion& Set(double in_dW, double in_dX, double in_dY, double in_dZ);
    SICPPSDK_INLINE CQuaternion& Set(const CVector3& in_vector3);
    SICPPSDK_INLINE void Get(CVector4& io_vector4) const;
    SICPPSDK_INLINE CQuaternion& Set(const CVector4& in_vector4);
    SICPPSDK_INLINE CQuaternion& Copy(const CQuaternion& in_q);
    SICPPSDK_INLINE double GetValue(short in_sIndex) const;
    SICPPSDK_INLINE void PutValue(short in_sIndex, double in_dVal);
    SICPPSDK_INLINE double GetW() const;
    SICPPSDK_INLINE double GetX() const;
    SICPPSDK_INLINE double GetY() const;
    SICPPSDK_INLINE double GetZ() const;
    SICPPSDK_INLINE CQuaternion& PutW(double in_dVal);
    SICPPSDK_INLINE CQuaternion& PutX(double in_dVal);
    SICPPSDK_INLINE CQuaternion& PutY(double in_dVal);
    SICPPSDK_INLINE CQuaternion& PutZ(double in_dVal);
    double GetLengthSquared() const;
    double GetLength() const;
    CQuaternion& Normalize();
    SICPPSDK_INLINE CQuaternion& Mul(const CQuaternion& in_q1, const CQuaternion& in_q2);
    SICPPSDK_INLINE CQuaternion& MulInPlace(const CQuaternion& in_q);
    SICPPSDK_INLINE CQuaternion& operator*=(const CQuaternion& in_q);
    SICPPSDK_INLINE CQuaternion& Add(const CQuaternion& in_q1, const CQuaternion& in_q2);
    SICPPSDK_INLINE CQuaternion& AddInPlace(const CQuaternion& in_q);
    SICPPSDK_INLINE CQuaternion& operator+=(const CQuaternion& in_q);
    SICPPSDK_INLINE CQuaternion& Sub(const CQuaternion& in_q1, const CQuaternion& in_q2);
    SICPPSDK_INLINE CQuaternion& SubInPlace(const CQuaternion& in_q);
    SICPPSDK_INLINE CQuaternion& operator-=(const CQuaternion& in_q);
    SICPPSDK_INLINE CQuaternion& Negate(const CQuaternion& in_q);
    SICPPSDK_INLINE CQuaternion& NegateInPlace();
    SICPPSDK_INLINE CQuaternion& Conjugate(const CQuaternion& in_q);
    SICPPSDK_INLINE CQuaternion& ConjugateInPlace();
    SICPPSDK_INLINE CQuaternion& Invert(const CQuaternion& in_q);
    SICPPSDK_INLINE CQuaternion& InvertInPlace();
    SICPPSDK_INLINE CQuaternion& SetIdentity();
    CQuaternion& Slerp(const CQuaternion& in_q1, const CQuaternion& in_q2, double in_dU);
    bool EpsilonEquals(const CQuaternion& in_q, double in_dEpsilon) const;
    CQuaternion& SetFromRotation(const CRotation& in_rotation);
    CRotation GetRotation() const;
    SICPPSDK_INLINE bool Equals(const CQuaternion& in_q) const;
    SICPPSDK_INLINE bool operator==(const CQuaternion& in_q) const;
    SICPPSDK_INLINE bool operator!=(const CQuaternion& in_q) const;

private:
    // w is last in memory but first in argument lists, so copying these as a raw block into w, x,
    // y, z order would mix up the components.
    double m_dX, m_dY, m_dZ, m_dW;
};

SICPPSDK_INLINE CQuaternion::CQuaternion() { SetIdentity(); }

SICPPSDK_INLINE CQuaternion::CQuaternion(double in_dW, double in_dX, double in_dY, double in_dZ) {
    Set(in_dW, in_dX, in_dY, in_dZ);
}

SICPPSDK_INLINE CQuaternion::CQuaternion(const CVector3& in_vector3) { Set(in_vector3); }

SICPPSDK_INLINE CQuaternion::CQuaternion(const CVector4& in_vector4) { Set(in_vector4); }

// Through the library's assignment from a rotation.
SICPPSDK_INLINE CQuaternion::CQuaternion(const CRotation& in_rotation) { *this = in_rotation; }

// Members are still unset here, which is fine because the assignment only writes to them.
SICPPSDK_INLINE CQuaternion::CQuaternion(const CQuaternion& in_quaternion) { *this = in_quaternion; }

SICPPSDK_INLINE CQuaternion& CQuaternion::operator=(const CQuaternion& in_quaternion) {
    return Set(in_quaternion.m_dW, in_quaternion.m_dX, in_quaternion.m_dY, in_quaternion.m_dZ);
}

SICPPSDK_INLINE void CQuaternion::Get(double& io_dW, double& io_dX, double& io_dY, double& io_dZ) const {
    io_dW = m_dW;
    io_dX = m_dX;
    io_dY = m_dY;
    io_dZ = m_dZ;
}

// No check and no scaling: the values are stored as given, whatever length they produce.
SICPPSDK_INLINE CQuaternion& CQuaternion::Set(double in_dW, double in_dX, double in_dY, double in_dZ) {
    m_dW = in_dW;
    m_dX = in_dX;
    m_dY = in_dY;
    m_dZ = in_dZ;
    return *this;
}

// The result is generally not of unit length: (0.5, 0, 0) becomes w = 1, x = 0.5, with a squared
// length of 1.25.
SICPPSDK_INLINE CQuaternion& CQuaternion::Set(const CVector3& in_vector3) {
    return Set(1.0, in_vector3.GetX(), in_vector3.GetY(), in_vector3.GetZ());
}

SICPPSDK_INLINE void CQuaternion::Get(CVector4& io_vector4) const { io_vector4.Set(m_dX, m_dY, m_dZ, m_dW); }

SICPPSDK_INLINE CQuaternion& CQuaternion::Set(const CVector4& in_vector4) {
    return Set(in_vector4.GetW(), in_vector4.GetX(), in_vector4.GetY(), in_vector4.GetZ());
}

SICPPSDK_INLINE CQuaternion& CQuaternion::Copy(const CQuaternion& in_q) { return *this = in_q; }

// 0 w, 1 x, 2 y, 3 z; 0.0 and no write out of range.
SICPPSDK_INLINE double CQuaternion::GetValue(short in_sIndex) const {
    assert(in_sIndex >= 0 && in_sIndex <= 3);
    return in_sIndex == 0 ? m_dW : in_sIndex == 1 ? m_dX : in_sIndex == 2 ? m_dY : in_sIndex == 3 ? m_dZ : 0.0;
}

SICPPSDK_INLINE void CQuaternion::PutValue(short in_sIndex, double in_dVal) {
    assert(in_sIndex >= 0 && in_sIndex <= 3);
    if (in_sIndex == 0) m_dW = in_dVal;
    else if (in_sIndex == 1) m_dX = in_dVal;
    else if (in_sIndex == 2) m_dY = in_dVal;
    else if (in_sIndex == 3) m_dZ = in_dVal;
}

SICPPSDK_INLINE double CQuaternion::GetW() const { return m_dW; }
SICPPSDK_INLINE double CQuaternion::GetX() const { return m_dX; }
SICPPSDK_INLINE double CQuaternion::GetY() const { return m_dY; }
SICPPSDK_INLINE double CQuaternion::GetZ() const { return m_dZ; }

// Changing one component alone usually changes the length. This and the other three setters return
// the object, so they can be chained before one Normalize.
SICPPSDK_INLINE CQuaternion& CQuaternion::PutW(double in_dVal) {
    m_dW = in_dVal;
    return *this;
}
SICPPSDK_INLINE CQuaternion& CQuaternion::PutX(double in_dVal) {
    m_dX = in_dVal;
    return *this;
}
SICPPSDK_INLINE CQuaternion& CQuaternion::PutY(double in_dVal) {
    m_dY = in_dVal;
    return *this;
}
SICPPSDK_INLINE CQuaternion& CQuaternion::PutZ(double in_dVal) {
    m_dZ = in_dVal;
    return *this;
}

// Needs no square root, which is enough for comparing lengths or testing for unit length.
inline double CQuaternion::GetLengthSquared() const { return ((m_dW * m_dW + m_dX * m_dX) + m_dY * m_dY) + m_dZ * m_dZ; }

// The Hamilton product q1·q2, from copies, so that either factor may be this quaternion.
SICPPSDK_INLINE CQuaternion& CQuaternion::Mul(const CQuaternion& in_q1, const CQuaternion& in_q2) {
    const double w1 = in_q1.m_dW, x1 = in_q1.m_dX, y1 = in_q1.m_dY, z1 = in_q1.m_dZ;
    const double w2 = in_q2.m_dW, x2 = in_q2.m_dX, y2 = in_q2.m_dY, z2 = in_q2.m_dZ;
    // The order of the factors matters. With x1 = 1 and y2 = 1 and the rest 0, only x1 * y2
    // survives, giving z = 1; with the factors swapped, x2 * y1 is subtracted and z is -1.
    return Set(((w1 * w2 - x1 * x2) - y1 * y2) - z1 * z2, ((w1 * x2 + w2 * x1) + y1 * z2) - y2 * z1,
               ((w1 * y2 + w2 * y1) - x1 * z2) + x2 * z1, ((w1 * z2 + w2 * z1) + x1 * y2) - x2 * y1);
}

// Multiplies on the right: the result is this quaternion times in_q.
SICPPSDK_INLINE CQuaternion& CQuaternion::MulInPlace(const CQuaternion& in_q) { return Mul(*this, in_q); }

SICPPSDK_INLINE CQuaternion& CQuaternion::operator*=(const CQuaternion& in_q) { return MulInPlace(in_q); }

// The sums are complete before Set stores any of them, so either operand may be this object.
SICPPSDK_INLINE CQuaternion& CQuaternion::Add(const CQuaternion& in_q1, const CQuaternion& in_q2) {
    return Set(in_q1.m_dW + in_q2.m_dW, in_q1.m_dX + in_q2.m_dX, in_q1.m_dY + in_q2.m_dY, in_q1.m_dZ + in_q2.m_dZ);
}

SICPPSDK_INLINE CQuaternion& CQuaternion::AddInPlace(const CQuaternion& in_q) { return Add(*this, in_q); }

SICPPSDK_INLINE CQuaternion& CQuaternion::operator+=(const CQuaternion& in_q) { return AddInPlace(in_q); }

SICPPSDK_INLINE CQuaternion& CQuaternion::Sub(const CQuaternion& in_q1, const CQuaternion& in_q2) {
    return Set(in_q1.m_dW - in_q2.m_dW, in_q1.m_dX - in_q2.m_dX, in_q1.m_dY - in_q2.m_dY, in_q1.m_dZ - in_q2.m_dZ);
}

SICPPSDK_INLINE CQuaternion& CQuaternion::SubInPlace(const CQuaternion& in_q) { return Sub(*this, in_q); }

SICPPSDK_INLINE CQuaternion& CQuaternion::operator-=(const CQuaternion& in_q) { return SubInPlace(in_q); }

// Flips all four signs, unlike Conjugate, which keeps w. For a unit quaternion the result stands
// for the same rotation.
SICPPSDK_INLINE CQuaternion& CQuaternion::Negate(const CQuaternion& in_q) {
    return Set(-in_q.m_dW, -in_q.m_dX, -in_q.m_dY, -in_q.m_dZ);
}

SICPPSDK_INLINE CQuaternion& CQuaternion::NegateInPlace() { return Negate(*this); }

// Flipping only x, y and z reverses the rotation of a unit quaternion.
SICPPSDK_INLINE CQuaternion& CQuaternion::Conjugate(const CQuaternion& in_q) {
    return Set(in_q.m_dW, -in_q.m_dX, -in_q.m_dY, -in_q.m_dZ);
}

SICPPSDK_INLINE CQuaternion& CQuaternion::ConjugateInPlace() { return Conjugate(*this); }

// A true inverse only at unit length. For w = 2 and the rest 0 it returns w = 2, and the product
// of the two is 4, not 1.
SICPPSDK_INLINE CQuaternion& CQuaternion::Invert(const CQuaternion& in_q) { return Conjugate(in_q); }

SICPPSDK_INLINE CQuaternion& CQuaternion::InvertInPlace() { return Conjugate(*this); }

// Leaves every factor unchanged in Mul, which makes it the starting value for accumulating
// products.
SICPPSDK_INLINE CQuaternion& CQuaternion::SetIdentity() { return Set(1.0, 0.0, 0.0, 0.0); }

SICPPSDK_INLINE bool CQuaternion::Equals(const CQuaternion& in_q) const {
    // The address test makes an object equal to itself even with a NaN inside. The rest is exact
    // and by component, so q and -q differ although they describe the same rotation.
    return this == &in_q || (m_dW == in_q.m_dW && m_dX == in_q.m_dX && m_dY == in_q.m_dY && m_dZ == in_q.m_dZ);
}

SICPPSDK_INLINE bool CQuaternion::operator==(const CQuaternion& in_q) const { return Equals(in_q); }

SICPPSDK_INLINE bool CQuaternion::operator!=(const CQuaternion& in_q) const { return !Equals(in_q); }

}  // namespace MATH
}  // namespace XSI

#endif
