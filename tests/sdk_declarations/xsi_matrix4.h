// Declarations only: CMatrix4 (the default constructor gives all zeros).
#ifndef SDKDECL_XSI_MATRIX4_H
#define SDKDECL_XSI_MATRIX4_H
#include "xsi_decl.h"

namespace XSI {
namespace MATH {

// Holds a 4x4 matrix of doubles by value. The plain forms of an operation take their operands as
// arguments and store the result in the object, while the InPlace forms use the object itself as
// an operand. MulInPlace puts its argument on the right: the envelope tests build S⁻¹ · G by
// inverting S and then calling MulInPlace(G).
class SICPPSDKDECL CMatrix4 {
public:
    CMatrix4();
    CMatrix4(double in_d00, double in_d01, double in_d02, double in_d03,
             double in_d10, double in_d11, double in_d12, double in_d13,
             double in_d20, double in_d21, double in_d22, double in_d23,
             double in_d30, double in_d31, double in_d32, double in_d33);
    // Needed before a fresh matrix can serve as a neutral factor, since default construction gives
    // zeros.
    CMatrix4& SetIdentity();
    // Returns bool and not the matrix, so it cannot be chained like MulInPlace.
    bool InvertInPlace();
    bool Invert(const CMatrix4& in_matrix4);
    CMatrix4& Mul(const CMatrix4& in_matrix4A, const CMatrix4& in_matrix4B);
    CMatrix4& MulInPlace(const CMatrix4& in_matrix4);
    double GetValue(short in_sRow, short in_sCol) const;
    void SetValue(short in_sRow, short in_sCol, double in_dVal);
    void Get(double& io_d00, double& io_d01, double& io_d02, double& io_d03,
             double& io_d10, double& io_d11, double& io_d12, double& io_d13,
             double& io_d20, double& io_d21, double& io_d22, double& io_d23,
             double& io_d30, double& io_d31, double& io_d32, double& io_d33) const;
    CMatrix4& Set(double in_d00, double in_d01, double in_d02, double in_d03,
                  double in_d10, double in_d11, double in_d12, double in_d13,
                  double in_d20, double in_d21, double in_d22, double in_d23,
                  double in_d30, double in_d31, double in_d32, double in_d33);
    // The parameter is really a pointer to rows of 4 doubles, so the compiler does not check that
    // there are 4 rows.
    CMatrix4& Set(const double in_dVals[4][4]);
    CMatrix4& TransposeInPlace();
    bool EpsilonEquals(const CMatrix4& in_matrix4, double in_dEpsilon) const;

private:
    double m_dMat[4][4];
};

}  // namespace MATH
}  // namespace XSI

#endif
