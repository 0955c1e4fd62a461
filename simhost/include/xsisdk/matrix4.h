// CMatrix4: 4×4 doubles, row by row; points are row vectors and the translation is row 3.
// Mul(A, B) = A · B, which applies A first, then B.
#pragma once
#include "decl.h"

namespace XSI {

class XSISDKIMPEXP CMatrix4 {
public:
    CMatrix4();  // identity
    CMatrix4(double m00, double m01, double m02, double m03,
             double m10, double m11, double m12, double m13,
             double m20, double m21, double m22, double m23,
             double m30, double m31, double m32, double m33);

    double GetValue(LONG row, LONG col) const { return m_v[row][col]; }
    void SetValue(LONG row, LONG col, double v) { m_v[row][col] = v; }
    void Get(double out[16]) const;
    void Set(const double in[16]);
    CMatrix4& SetIdentity();

    // this = a · b; a or b may be this.
    CMatrix4& Mul(const CMatrix4& a, const CMatrix4& b);
    // this = this · b
    CMatrix4& MulInPlace(const CMatrix4& b);
    // Replaces the matrix by its inverse. A singular matrix (or one with a non-finite entry)
    // is left unchanged and false is returned: nothing is divided by zero.
    bool InvertInPlace();
    CMatrix4& TransposeInPlace();
    bool Equals(const CMatrix4& o, double epsilon = 0.0) const;

private:
    double m_v[4][4];
};

}  // namespace XSI
