// Declarations only: CQuaternion.
#ifndef SDKDECL_XSI_QUATERNION_H
#define SDKDECL_XSI_QUATERNION_H
#include "xsi_decl.h"

namespace XSI {
namespace MATH {

// Declares a quaternion of four doubles, with operations that either store a result computed from
// their arguments or, in the InPlace forms, work on the object itself. Those returning a reference
// can be chained. CVector3 appears only as a reference parameter, so a forward declaration is
// enough here.
class CVector3;

class SICPPSDKDECL CQuaternion {
public:
    CQuaternion();
    CQuaternion(double in_dW, double in_dX, double in_dY, double in_dZ);
    // Not explicit, so a CVector3 converts silently wherever a CQuaternion is expected.
    CQuaternion(const CVector3& in_vector3);
    void Get(double& io_dW, double& io_dX, double& io_dY, double& io_dZ) const;
    CQuaternion& Set(double in_dW, double in_dX, double in_dY, double in_dZ);
    double GetW() const;
    double GetX() const;
    double GetY() const;
    double GetZ() const;
    CQuaternion& PutW(double in_dVal);
    CQuaternion& PutX(double in_dVal);
    CQuaternion& PutY(double in_dVal);
    CQuaternion& PutZ(double in_dVal);
    double GetLengthSquared() const;
    double GetLength() const;
    CQuaternion& Mul(const CQuaternion& in_q1, const CQuaternion& in_q2);
    CQuaternion& MulInPlace(const CQuaternion& in_q);
    CQuaternion& Add(const CQuaternion& in_q1, const CQuaternion& in_q2);
    CQuaternion& AddInPlace(const CQuaternion& in_q);
    CQuaternion& Sub(const CQuaternion& in_q1, const CQuaternion& in_q2);
    CQuaternion& SubInPlace(const CQuaternion& in_q);
    CQuaternion& Negate(const CQuaternion& in_q);
    CQuaternion& NegateInPlace();
    CQuaternion& Conjugate(const CQuaternion& in_q);
    CQuaternion& ConjugateInPlace();
    CQuaternion& Invert(const CQuaternion& in_q);
    CQuaternion& InvertInPlace();
    CQuaternion& SetIdentity();
    CQuaternion& Slerp(const CQuaternion& in_q1, const CQuaternion& in_q2, double in_dU);

private:
    // W is stored last although the constructor, Get and Set take it first. Code that reads the 32
    // raw bytes must expect X, Y, Z, W.
    double m_dX, m_dY, m_dZ, m_dW;
};

}  // namespace MATH
}  // namespace XSI

#endif
