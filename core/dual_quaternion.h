// DualQuaternion: a rigid transform (rotation, then translation) that blends linearly.
#pragma once
#include "host/sdk.h"

namespace vorlane {

// The host's default matrix is all zeros: the identity is always asked for by name.
XSI::MATH::CMatrix4 IdentityMatrix();

// m_real is the rotation, m_dual half the translation times the rotation. Neither part is kept
// normalised: a weighted sum is a general dual quaternion, normalised only by ToMatrix4.
class DualQuaternion {
public:
    DualQuaternion();  // both parts (0, 0, 0, 0): not the identity transform
    DualQuaternion(const DualQuaternion& other) = default;
    ~DualQuaternion();
    DualQuaternion& operator=(const DualQuaternion& other);  // real part, then dual part

    void SetZero();
    // this += w · o, component by component (real part first), in double precision.
    DualQuaternion& AddScaled(float w, const DualQuaternion& o);
    // Four-component dot product of m_real and q, summed in double, returned in single precision.
    float DotReal(const XSI::MATH::CQuaternion& q) const;
    // m_real = q as given (not normalised), m_dual = ½ · (0, t) · q: the transform p ↦ q p q* + t.
    void SetFromRotationTranslation(const XSI::MATH::CQuaternion& q, const XSI::MATH::CVector3& t);
    // The row-vector matrix of the transform, every entry divided by L = |m_real|², so any
    // non-zero multiple of a value gives the same matrix. A real part of zero length (or a
    // non-finite L) stands for no motion at all: the identity matrix, never a non-finite one.
    XSI::MATH::CMatrix4 ToMatrix4() const;

    XSI::MATH::CQuaternion m_real;
    XSI::MATH::CQuaternion m_dual;
};

}  // namespace vorlane
