// CMatrix4: 4×4 doubles, row by row; points are row vectors and the translation is row 3.
// Mul(A, B) = A · B, which applies A first, then B.
#pragma once
#include <cassert>
#include "xsi_decl.h"

namespace XSI {
namespace MATH {

// Inline as in the host's header, except the inversion and the epsilon comparison.
class SICPPSDKDECL CMatrix4 {
public:
    SICPPSDK_INLINE CMatrix4() { Set(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0); }  // not the identity
    SICPPSDK_INLINE CMatrix4(double in_d00, double in_d01, double in_d02, double in_d03,
                             double in_d10, double in_d11, double in_d12, double in_d13,
                             double in_d20, double in_d21, double in_d22, double in_d23,
                             double in_d30, double in_d31, double in_d32, double in_d33) {
        Set(in_d00, in_d01, in_d02, in_d03, in_d10, in_d11, in_d12, in_d13,
            in_d20, in_d21, in_d22, in_d23, in_d30, in_d31, in_d32, in_d33);
    }
    SICPPSDK_INLINE CMatrix4(const CMatrix4& in_m) { Set(in_m.m_dMat); }
    SICPPSDK_INLINE ~CMatrix4() {}
    SICPPSDK_INLINE CMatrix4& operator=(const CMatrix4& in_m) {
        Set(in_m.m_dMat);
        return *this;
    }

    SICPPSDK_INLINE CMatrix4& SetIdentity() {
        Set(1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0);
        return *this;
    }
    // Replaces the matrix by its inverse when it is not singular; false when it is.
    bool InvertInPlace();
    bool Invert(const CMatrix4& in_matrix4);
    // The transpose of the inverse (normals' matrix); false, and nothing changed, when singular.
    bool TransposeInverseInPlace();
    bool TransposeInverse(const CMatrix4& in_matrix4);
    // this = a · b through a temporary, so a or b may be this.
    SICPPSDK_INLINE CMatrix4& Mul(const CMatrix4& in_a, const CMatrix4& in_b) {
        double t[4][4];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                t[r][c] = ((in_a.m_dMat[r][0] * in_b.m_dMat[0][c] + in_a.m_dMat[r][1] * in_b.m_dMat[1][c]) +
                           in_a.m_dMat[r][2] * in_b.m_dMat[2][c]) + in_a.m_dMat[r][3] * in_b.m_dMat[3][c];
        Set(t);
        return *this;
    }
    // this = this · b
    SICPPSDK_INLINE CMatrix4& MulInPlace(const CMatrix4& in_b) { return Mul(*this, in_b); }
    SICPPSDK_INLINE CMatrix4& operator*=(const CMatrix4& in_b) { return MulInPlace(in_b); }
    // 0.0 out of range (and an assertion in a debug build).
    SICPPSDK_INLINE double GetValue(short in_sRow, short in_sCol) const {
        assert(in_sRow >= 0 && in_sRow <= 3 && in_sCol >= 0 && in_sCol <= 3);
        return (in_sRow >= 0 && in_sRow <= 3 && in_sCol >= 0 && in_sCol <= 3) ? m_dMat[in_sRow][in_sCol] : 0.0;
    }
    // Writes nothing out of range.
    SICPPSDK_INLINE void SetValue(short in_sRow, short in_sCol, double in_dVal) {
        assert(in_sRow >= 0 && in_sRow <= 3 && in_sCol >= 0 && in_sCol <= 3);
        if (in_sRow >= 0 && in_sRow <= 3 && in_sCol >= 0 && in_sCol <= 3) m_dMat[in_sRow][in_sCol] = in_dVal;
    }
    SICPPSDK_INLINE void Get(double& io_d00, double& io_d01, double& io_d02, double& io_d03,
                             double& io_d10, double& io_d11, double& io_d12, double& io_d13,
                             double& io_d20, double& io_d21, double& io_d22, double& io_d23,
                             double& io_d30, double& io_d31, double& io_d32, double& io_d33) const {
        io_d00 = m_dMat[0][0]; io_d01 = m_dMat[0][1]; io_d02 = m_dMat[0][2]; io_d03 = m_dMat[0][3];
        io_d10 = m_dMat[1][0]; io_d11 = m_dMat[1][1]; io_d12 = m_dMat[1][2]; io_d13 = m_dMat[1][3];
        io_d20 = m_dMat[2][0]; io_d21 = m_dMat[2][1]; io_d22 = m_dMat[2][2]; io_d23 = m_dMat[2][3];
        io_d30 = m_dMat[3][0]; io_d31 = m_dMat[3][1]; io_d32 = m_dMat[3][2]; io_d33 = m_dMat[3][3];
    }
    SICPPSDK_INLINE void Set(double in_d00, double in_d01, double in_d02, double in_d03,
                             double in_d10, double in_d11, double in_d12, double in_d13,
                             double in_d20, double in_d21, double in_d22, double in_d23,
                             double in_d30, double in_d31, double in_d32, double in_d33) {
        m_dMat[0][0] = in_d00; m_dMat[0][1] = in_d01; m_dMat[0][2] = in_d02; m_dMat[0][3] = in_d03;
        m_dMat[1][0] = in_d10; m_dMat[1][1] = in_d11; m_dMat[1][2] = in_d12; m_dMat[1][3] = in_d13;
        m_dMat[2][0] = in_d20; m_dMat[2][1] = in_d21; m_dMat[2][2] = in_d22; m_dMat[2][3] = in_d23;
        m_dMat[3][0] = in_d30; m_dMat[3][1] = in_d31; m_dMat[3][2] = in_d32; m_dMat[3][3] = in_d33;
    }
    SICPPSDK_INLINE void Set(const double in_dVals[4][4]) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) m_dMat[r][c] = in_dVals[r][c];
    }
    // this = the transpose of m, through a temporary, so m may be this.
    SICPPSDK_INLINE CMatrix4& Transpose(const CMatrix4& in_m) {
        double t[4][4];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) t[r][c] = in_m.m_dMat[c][r];
        Set(t);
        return *this;
    }
    void TransposeInPlace();
    // The same object, or all sixteen exactly equal.
    SICPPSDK_INLINE bool Equals(const CMatrix4& in_m) const {
        if (this == &in_m) return true;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (m_dMat[r][c] != in_m.m_dMat[r][c]) return false;
        return true;
    }
    SICPPSDK_INLINE bool operator==(const CMatrix4& in_m) const { return Equals(in_m); }
    SICPPSDK_INLINE bool operator!=(const CMatrix4& in_m) const { return !Equals(in_m); }
    bool EpsilonEquals(const CMatrix4& in_matrix4, double in_dEpsilon) const;

private:
    double m_dMat[4][4];
};

// Declared without the inline macro in the class, defined inline here as the host's header does.
inline void CMatrix4::TransposeInPlace() { Transpose(*this); }

}  // namespace MATH
}  // namespace XSI
