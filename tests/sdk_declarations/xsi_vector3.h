// Declarations only: CVector3.
#ifndef SDKDECL_XSI_VECTOR3_H
#define SDKDECL_XSI_VECTOR3_H
#include "xsi_decl.h"
#include "xsi_status.h"

namespace XSI {
namespace MATH {

// Declares a vector of three doubles with the usual arithmetic. The plain forms overwrite the
// object with a result computed from their arguments, and the InPlace forms change the object
// itself. CMatrix4 is used only by reference, so its header is not needed here.
class CMatrix4;

class SICPPSDKDECL CVector3 {
public:
    CVector3();
    CVector3(double in_dX, double in_dY, double in_dZ);
    double GetX() const;
    double GetY() const;
    double GetZ() const;
    CVector3& PutX(double in_dVal);
    CVector3& PutY(double in_dVal);
    CVector3& PutZ(double in_dVal);
    void Get(double& io_dX, double& io_dY, double& io_dZ) const;
    CVector3& Set(double in_dX, double in_dY, double in_dZ);
    // The vector stands on the left of the matrix: p · A · B is MulByMatrix4(p, A) followed by
    // MulByMatrix4InPlace(B).
    CVector3& MulByMatrix4(const CVector3& in_vector3, const CMatrix4& in_matrix4);
    CVector3& MulByMatrix4InPlace(const CMatrix4& in_matrix4);
    CVector3& Add(const CVector3& in_vector3A, const CVector3& in_vector3B);
    CVector3& AddInPlace(const CVector3& in_vector3);
    CVector3& Sub(const CVector3& in_vector3A, const CVector3& in_vector3B);
    CVector3& SubInPlace(const CVector3& in_vector3);
    CVector3& Scale(double in_dAlpha, const CVector3& in_vector3);
    CVector3& ScaleInPlace(double in_dAlpha);
    CVector3& Negate(const CVector3& in_vector3);
    CVector3& NegateInPlace();
    double Dot(const CVector3& in_vector3) const;
    CVector3& Cross(const CVector3& in_vector3A, const CVector3& in_vector3B);
    double GetLength() const;
    double GetLengthSquared() const;
    // Returns a status and not the vector, so unlike ScaleInPlace it cannot be chained.
    CStatus NormalizeInPlace();
    bool EpsilonEquals(const CVector3& in_vector3, double in_dEpsilon) const;

private:
    double m_dX, m_dY, m_dZ;
};

}  // namespace MATH
}  // namespace XSI

#endif
