// CMatrix4: 4×4 doubles, row by row; points are row vectors and the translation is row 3.
// Mul(A, B) = A · B, which applies A first, then B.
#pragma once
#include "xsi_decl.h"

namespace XSI {
namespace MATH {

class SICPPSDKDECL CMatrix4 {
public:
    CMatrix4();  // all zeros, not the identity
    CMatrix4(double in_d00, double in_d01, double in_d02, double in_d03,
             double in_d10, double in_d11, double in_d12, double in_d13,
             double in_d20, double in_d21, double in_d22, double in_d23,
             double in_d30, double in_d31, double in_d32, double in_d33);

    CMatrix4& SetIdentity();
    // Replaces the matrix by its inverse. A singular matrix (or one with a non-finite entry)
    // is left unchanged and false is returned: nothing is divided by zero.
    bool InvertInPlace();
    bool Invert(const CMatrix4& in_matrix4);
    // this = a · b; a or b may be this.
    CMatrix4& Mul(const CMatrix4& in_matrix4A, const CMatrix4& in_matrix4B);
    // this = this · b
    CMatrix4& MulInPlace(const CMatrix4& in_matrix4);
    double GetValue(short in_sRow, short in_sCol) const { return m_dMat[in_sRow][in_sCol]; }
    void SetValue(short in_sRow, short in_sCol, double in_dVal) { m_dMat[in_sRow][in_sCol] = in_dVal; }
    void Get(double& io_d00, double& io_d01, double& io_d02, double& io_d03,
             double& io_d10, double& io_d11, double& io_d12, double& io_d13,
             double& io_d20, double& io_d21, double& io_d22, double& io_d23,
             double& io_d30, double& io_d31, double& io_d32, double& io_d33) const;
    CMatrix4& Set(double in_d00, double in_d01, double in_d02, double in_d03,
                  double in_d10, double in_d11, double in_d12, double in_d13,
                  double in_d20, double in_d21, double in_d22, double in_d23,
                  double in_d30, double in_d31, double in_d32, double in_d33);
    CMatrix4& Set(const double in_dVals[4][4]);
    CMatrix4& TransposeInPlace();
    bool EpsilonEquals(const CMatrix4& in_matrix4, double in_dEpsilon) const;

private:
    double m_dMat[4][4];
};

}  // namespace MATH
}  // namespace XSI
