// CVector3: a point or direction of three doubles; points are row vectors (p' = p · M).
// CVector3Array: point positions.
#pragma once
#include <cmath>
#include "xsi_decl.h"
#include "xsi_matrix4.h"
#include "xsi_status.h"

namespace XSI {
namespace MATH {

class CTransformation;

// Inline as in the host's header, with user-provided copy and destructor (so not trivially copyable).
class SICPPSDKDECL CVector3 {
public:
    SICPPSDK_INLINE CVector3() : m_dX(0.0), m_dY(0.0), m_dZ(0.0) {}
    SICPPSDK_INLINE CVector3(double in_dX, double in_dY, double in_dZ) : m_dX(in_dX), m_dY(in_dY), m_dZ(in_dZ) {}
    SICPPSDK_INLINE CVector3(const CVector3& in_v) { in_v.Get(m_dX, m_dY, m_dZ); }
    SICPPSDK_INLINE ~CVector3() {}
    SICPPSDK_INLINE CVector3& operator=(const CVector3& in_v) {
        in_v.Get(m_dX, m_dY, m_dZ);
        return *this;
    }

    SICPPSDK_INLINE double GetX() const { return m_dX; }
    SICPPSDK_INLINE double GetY() const { return m_dY; }
    SICPPSDK_INLINE double GetZ() const { return m_dZ; }
    SICPPSDK_INLINE CVector3& PutX(double in_dVal) { m_dX = in_dVal; return *this; }
    SICPPSDK_INLINE CVector3& PutY(double in_dVal) { m_dY = in_dVal; return *this; }
    SICPPSDK_INLINE CVector3& PutZ(double in_dVal) { m_dZ = in_dVal; return *this; }
    SICPPSDK_INLINE void Get(double& io_dX, double& io_dY, double& io_dZ) const { io_dX = m_dX; io_dY = m_dY; io_dZ = m_dZ; }
    SICPPSDK_INLINE CVector3& Set(double in_dX, double in_dY, double in_dZ) { m_dX = in_dX; m_dY = in_dY; m_dZ = in_dZ; return *this; }
    SICPPSDK_INLINE CVector3& PutNull() { return Set(0.0, 0.0, 0.0); }
    // 0 x, 1 y, 2 z; DBL_MAX out of range.
    SICPPSDK_INLINE double operator[](const short in_sIndex) const {
        return in_sIndex == 0 ? m_dX : in_sIndex == 1 ? m_dY : in_sIndex == 2 ? m_dZ : DBL_MAX;
    }

    // this = (v, 1) · M, each coordinate divided by the resulting w whatever it is (w = 0 gives
    // inf or NaN); all four sums are formed before anything is written, so v may be this.
    SICPPSDK_INLINE CVector3& MulByMatrix4(const CVector3& in_v, const CMatrix4& in_m) {
        const double x = in_v.m_dX, y = in_v.m_dY, z = in_v.m_dZ;
        const double rx = ((x * in_m.GetValue(0, 0) + y * in_m.GetValue(1, 0)) + z * in_m.GetValue(2, 0)) + in_m.GetValue(3, 0);
        const double ry = ((x * in_m.GetValue(0, 1) + y * in_m.GetValue(1, 1)) + z * in_m.GetValue(2, 1)) + in_m.GetValue(3, 1);
        const double rz = ((x * in_m.GetValue(0, 2) + y * in_m.GetValue(1, 2)) + z * in_m.GetValue(2, 2)) + in_m.GetValue(3, 2);
        const double w = ((x * in_m.GetValue(0, 3) + y * in_m.GetValue(1, 3)) + z * in_m.GetValue(2, 3)) + in_m.GetValue(3, 3);
        return Set(rx / w, ry / w, rz / w);
    }
    SICPPSDK_INLINE CVector3& MulByMatrix4InPlace(const CMatrix4& in_m) { return MulByMatrix4(*this, in_m); }
    // The point through the transformation's matrix.
    CVector3& MulByTransformation(const CVector3& in_v, const CTransformation& in_transformation);
    SICPPSDK_INLINE CVector3& MulByTransformationInPlace(const CTransformation& in_transformation) {
        return MulByTransformation(*this, in_transformation);
    }

    SICPPSDK_INLINE CVector3& Add(const CVector3& in_a, const CVector3& in_b) { return Set(in_a.m_dX + in_b.m_dX, in_a.m_dY + in_b.m_dY, in_a.m_dZ + in_b.m_dZ); }
    SICPPSDK_INLINE CVector3& AddInPlace(const CVector3& in_b) { return Add(*this, in_b); }
    SICPPSDK_INLINE CVector3& Sub(const CVector3& in_a, const CVector3& in_b) { return Set(in_a.m_dX - in_b.m_dX, in_a.m_dY - in_b.m_dY, in_a.m_dZ - in_b.m_dZ); }
    SICPPSDK_INLINE CVector3& SubInPlace(const CVector3& in_b) { return Sub(*this, in_b); }
    SICPPSDK_INLINE CVector3& Scale(double in_dAlpha, const CVector3& in_v) { return Set(in_dAlpha * in_v.m_dX, in_dAlpha * in_v.m_dY, in_dAlpha * in_v.m_dZ); }
    SICPPSDK_INLINE CVector3& ScaleInPlace(double in_dAlpha) { return Scale(in_dAlpha, *this); }
    SICPPSDK_INLINE CVector3& Negate(const CVector3& in_v) { return Set(-in_v.m_dX, -in_v.m_dY, -in_v.m_dZ); }
    SICPPSDK_INLINE CVector3& NegateInPlace() { return Negate(*this); }
    SICPPSDK_INLINE CVector3& operator+=(const CVector3& in_v) { return AddInPlace(in_v); }
    SICPPSDK_INLINE CVector3& operator-=(const CVector3& in_v) { return SubInPlace(in_v); }
    SICPPSDK_INLINE CVector3& operator*=(const double& in_dAlpha) { return ScaleInPlace(in_dAlpha); }
    // (1 − alpha) · a + alpha · b, coordinate by coordinate.
    SICPPSDK_INLINE CVector3& LinearlyInterpolate(const CVector3& in_a, const CVector3& in_b, double in_dAlpha) {
        return Set((1.0 - in_dAlpha) * in_a.m_dX + in_dAlpha * in_b.m_dX, (1.0 - in_dAlpha) * in_a.m_dY + in_dAlpha * in_b.m_dY,
                   (1.0 - in_dAlpha) * in_a.m_dZ + in_dAlpha * in_b.m_dZ);
    }
    SICPPSDK_INLINE double Dot(const CVector3& in_v) const { return m_dX * in_v.m_dX + m_dY * in_v.m_dY + m_dZ * in_v.m_dZ; }
    SICPPSDK_INLINE CVector3& Cross(const CVector3& in_a, const CVector3& in_b) {
        return Set(in_a.m_dY * in_b.m_dZ - in_a.m_dZ * in_b.m_dY, in_a.m_dZ * in_b.m_dX - in_a.m_dX * in_b.m_dZ,
                   in_a.m_dX * in_b.m_dY - in_a.m_dY * in_b.m_dX);
    }
    SICPPSDK_INLINE double GetLengthSquared() const { return m_dX * m_dX + m_dY * m_dY + m_dZ * m_dZ; }
    SICPPSDK_INLINE double GetLength() const { return std::sqrt(GetLengthSquared()); }
    CStatus NormalizeInPlace();  // fails on a zero vector, which stays as it is
    CStatus Normalize(const CVector3& in_v);  // fails on a zero vector, and leaves this as it was
    double GetAngle(const CVector3& in_v) const;  // in radians, 0 to π; 0 with a zero vector
    CVector3& Absolute(const CVector3& in_v);
    CVector3& AbsoluteInPlace();
    // The same object, or all three exactly equal.
    SICPPSDK_INLINE bool Equals(const CVector3& in_v) const {
        return this == &in_v || (m_dX == in_v.m_dX && m_dY == in_v.m_dY && m_dZ == in_v.m_dZ);
    }
    SICPPSDK_INLINE bool operator==(const CVector3& in_v) const { return Equals(in_v); }
    SICPPSDK_INLINE bool operator!=(const CVector3& in_v) const { return !Equals(in_v); }
    // The same object, or every coordinate closer than |epsilon| (strictly).
    SICPPSDK_INLINE bool EpsilonEquals(const CVector3& in_v, double in_dEpsilon) const {
        if (this == &in_v) return true;
        const double e = std::fabs(in_dEpsilon);
        return std::fabs(m_dX - in_v.m_dX) < e && std::fabs(m_dY - in_v.m_dY) < e && std::fabs(m_dZ - in_v.m_dZ) < e;
    }

private:
    double m_dX, m_dY, m_dZ;
};

// One opaque pointer; every member is library code, copies and assignments among them (there
// is no move, so a swap is three copies).
class SICPPSDKDECL CVector3Array {
public:
    CVector3Array(LONG in_size = 0);
    CVector3Array(const CVector3Array& in_array);
    ~CVector3Array();
    CVector3Array& operator=(const CVector3Array& in_array);

    LONG GetCount() const;
    CStatus Add(const CVector3& in_item);
    CStatus Clear();
    // Keeps the contents when growing; InvalidArgument below 0.
    CStatus Resize(LONG in_size);
    const CVector3& operator[](LONG in_index) const;
    CVector3& operator[](LONG in_index);
    bool operator==(const CVector3Array& in_array) const;
    bool operator!=(const CVector3Array& in_array) const;

private:
    friend struct SdkAccess;
    void* m_ptr;
};

}  // namespace MATH
}  // namespace XSI
