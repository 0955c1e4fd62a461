// CMatrix4: sixteen doubles, row after row (points are row vectors, translation in row 3). As in
// the real header, all but the inversions and EpsilonEquals is inline, with user-provided copy and
// destructor (so the type is not trivially copyable); the default constructor gives all zeros.
#ifndef SDKDECL_XSI_MATRIX4_H
#define SDKDECL_XSI_MATRIX4_H
#include <assert.h>
#include "xsi_decl.h"

namespace XSI {
namespace MATH {

class SICPPSDKDECL CMatrix4 {
public:
    SICPPSDK_INLINE CMatrix4();
    SICPPSDK_INLINE CMatrix4(double in_d00, double in_d01, double in_d02, double in_d03,
                             double in_d10, double in_d11, double in_d12, double in_d13,
                             double in_d20, double in_d21, double in_d22, double in_d23,
                             double in_d30, double in_d31, double in_d32, double in_d33);
    SICPPSDK_INLINE CMatrix4(const CMatrix4& in_matrix4);
    SICPPSDK_INLINE ~CMatrix4();
    SICPPSDK_INLINE CMatrix4& operator=(const CMatrix4& in_matrix4);

    SICPPSDK_INLINE CMatrix4& SetIdentity();
    bool InvertInPlace();
    bool Invert(const CMatrix4& in_matrix4);
    bool TransposeInverseInPlace();
    bool TransposeInverse(const CMatrix4& in_matrix4);
    SICPPSDK_INLINE CMatrix4& Mul(const CMatrix4& in_matrix4A, const CMatrix4& in_matrix4B);
    SICPPSDK_INLINE CMatrix4& MulInPlace(const CMatrix4& in_matrix4);
    SICPPSDK_INLINE CMatrix4& operator*=(const CMatrix4& in_matrix4);
    SICPPSDK_INLINE double GetValue(short in_sRow, short in_sCol) const;
    SICPPSDK_INLINE void SetValue(short in_sRow, short in_sCol, double in_dVal);
    SICPPSDK_INLINE void Get(double& io_d00, double& io_d01, double& io_d02, double& io_d03,
                             double& io_d10, double& io_d11, double& io_d12, double& io_d13,
                             double& io_d20, double& io_d21, double& io_d22, double& io_d23,
                             double& io_d30, double& io_d31, double& io_d32, double& io_d33) const;
    SICPPSDK_INLINE void Set(double in_d00, double in_d01, double in_d02, double in_d03,
                             double in_d10, double in_d11, double in_d12, double in_d13,
                             double in_d20, double in_d21, double in_d22, double in_d23,
                             double in_d30, double in_d31, double in_d32, double in_d33);
    SICPPSDK_INLINE void Set(const double in_dVals[4][4]);
    SICPPSDK_INLINE CMatrix4& Transpose(const CMatrix4& in_matrix4);
    void TransposeInPlace();
    SICPPSDK_INLINE bool Equals(const CMatrix4& in_matrix4) const;
    SICPPSDK_INLINE bool operator==(const CMatrix4& in_matrix4) const;
    SICPPSDK_INLINE bool operator!=(const CMatrix4& in_matrix4) const;
    bool EpsilonEquals(const CMatrix4& in_matrix4, double in_dEpsilon) const;

private:
    // First index is the row, second the column, so the x, y and z translation sits in [3][0],
    // [3][1] and [3][2].
    double m_dMat[4][4];
};

// Multiplying a finite matrix by this default gives zeros again, so code that accumulates products
// must call SetIdentity first.
SICPPSDK_INLINE CMatrix4::CMatrix4() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_dMat[r][c] = 0.0;
}

SICPPSDK_INLINE CMatrix4::CMatrix4(double in_d00, double in_d01, double in_d02, double in_d03,
                                   double in_d10, double in_d11, double in_d12, double in_d13,
                                   double in_d20, double in_d21, double in_d22, double in_d23,
                                   double in_d30, double in_d31, double in_d32, double in_d33) {
    Set(in_d00, in_d01, in_d02, in_d03, in_d10, in_d11, in_d12, in_d13,
        in_d20, in_d21, in_d22, in_d23, in_d30, in_d31, in_d32, in_d33);
}

// Copies the elements, so the two matrices share nothing afterwards.
SICPPSDK_INLINE CMatrix4::CMatrix4(const CMatrix4& in_matrix4) { Set(in_matrix4.m_dMat); }

SICPPSDK_INLINE CMatrix4::~CMatrix4() {}

SICPPSDK_INLINE CMatrix4& CMatrix4::operator=(const CMatrix4& in_matrix4) {
    // Self-assignment needs no test, since each element is then just written over itself.
    Set(in_matrix4.m_dMat);
    return *this;
}

SICPPSDK_INLINE CMatrix4& CMatrix4::SetIdentity() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_dMat[r][c] = r == c ? 1.0 : 0.0;
    return *this;
}

// Through a temporary, so that either factor may be this matrix.
SICPPSDK_INLINE CMatrix4& CMatrix4::Mul(const CMatrix4& in_matrix4A, const CMatrix4& in_matrix4B) {
    // Writing straight into m_dMat would spoil later sums when a factor is this matrix, because
    // they still read the old elements.
    double product[4][4];
    // With row vectors, A acts first and B second. If A translates x by 5 and B scales x by 2,
    // product[3][0] is 5 * 2 + 0 + 0 + 1 * 0 = 10, so the translation is scaled too. With the
    // factors swapped it stays 5. The grouping fixes the order of the additions, and changing it
    // can alter the last bits, which Equals would notice.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            product[r][c] = ((in_matrix4A.m_dMat[r][0] * in_matrix4B.m_dMat[0][c] +
                              in_matrix4A.m_dMat[r][1] * in_matrix4B.m_dMat[1][c]) +
                             in_matrix4A.m_dMat[r][2] * in_matrix4B.m_dMat[2][c]) +
                            in_matrix4A.m_dMat[r][3] * in_matrix4B.m_dMat[3][c];
    Set(product);
    return *this;
}

// This matrix is the left factor, so in_matrix4 acts after the transformation already held.
SICPPSDK_INLINE CMatrix4& CMatrix4::MulInPlace(const CMatrix4& in_matrix4) { return Mul(*this, in_matrix4); }

SICPPSDK_INLINE CMatrix4& CMatrix4::operator*=(const CMatrix4& in_matrix4) { return MulInPlace(in_matrix4); }

SICPPSDK_INLINE double CMatrix4::GetValue(short in_sRow, short in_sCol) const {
    // Computed once and used twice: the assert stops a debug build on a bad index, and with NDEBUG
    // the test still guards the array access.
    const bool inside = in_sRow >= 0 && in_sRow <= 3 && in_sCol >= 0 && in_sCol <= 3;
    assert(inside);
    // An index outside 0 to 3 reads as 0.0 when asserts are off, which a caller can't tell from a
    // stored zero.
    return inside ? m_dMat[in_sRow][in_sCol] : 0.0;
}

SICPPSDK_INLINE void CMatrix4::SetValue(short in_sRow, short in_sCol, double in_dVal) {
    const bool inside = in_sRow >= 0 && in_sRow <= 3 && in_sCol >= 0 && in_sCol <= 3;
    assert(inside);
    // With asserts off, a write outside the matrix is dropped without any report.
    if (inside) m_dMat[in_sRow][in_sCol] = in_dVal;
}

SICPPSDK_INLINE void CMatrix4::Get(double& io_d00, double& io_d01, double& io_d02, double& io_d03,
                                   double& io_d10, double& io_d11, double& io_d12, double& io_d13,
                                   double& io_d20, double& io_d21, double& io_d22, double& io_d23,
                                   double& io_d30, double& io_d31, double& io_d32, double& io_d33) const {
    io_d00 = m_dMat[0][0]; io_d01 = m_dMat[0][1]; io_d02 = m_dMat[0][2]; io_d03 = m_dMat[0][3];
    io_d10 = m_dMat[1][0]; io_d11 = m_dMat[1][1]; io_d12 = m_dMat[1][2]; io_d13 = m_dMat[1][3];
    io_d20 = m_dMat[2][0]; io_d21 = m_dMat[2][1]; io_d22 = m_dMat[2][2]; io_d23 = m_dMat[2][3];
    io_d30 = m_dMat[3][0]; io_d31 = m_dMat[3][1]; io_d32 = m_dMat[3][2]; io_d33 = m_dMat[3][3];
}

// Arguments run row by row, so a translation goes in the last row, as in_d30, in_d31 and in_d32.
SICPPSDK_INLINE void CMatrix4::Set(double in_d00, double in_d01, double in_d02, double in_d03,
                                   double in_d10, double in_d11, double in_d12, double in_d13,
                                   double in_d20, double in_d21, double in_d22, double in_d23,
                                   double in_d30, double in_d31, double in_d32, double in_d33) {
    m_dMat[0][0] = in_d00; m_dMat[0][1] = in_d01; m_dMat[0][2] = in_d02; m_dMat[0][3] = in_d03;
    m_dMat[1][0] = in_d10; m_dMat[1][1] = in_d11; m_dMat[1][2] = in_d12; m_dMat[1][3] = in_d13;
    m_dMat[2][0] = in_d20; m_dMat[2][1] = in_d21; m_dMat[2][2] = in_d22; m_dMat[2][3] = in_d23;
    m_dMat[3][0] = in_d30; m_dMat[3][1] = in_d31; m_dMat[3][2] = in_d32; m_dMat[3][3] = in_d33;
}

// The parameter is really a pointer to rows of four doubles: the compiler checks the row length
// but not that there are four rows.
SICPPSDK_INLINE void CMatrix4::Set(const double in_dVals[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_dMat[r][c] = in_dVals[r][c];
}

SICPPSDK_INLINE CMatrix4& CMatrix4::Transpose(const CMatrix4& in_matrix4) {
    // The local copy lets in_matrix4 be this matrix. Without it, [0][1] would be overwritten by
    // [1][0] before [1][0] was filled from it, and the upper half would be lost.
    double transposed[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) transposed[r][c] = in_matrix4.m_dMat[c][r];
    Set(transposed);
    return *this;
}

// The inline keyword is needed because the definition is in a header that several source files may
// include.
inline void CMatrix4::TransposeInPlace() { Transpose(*this); }

SICPPSDK_INLINE bool CMatrix4::Equals(const CMatrix4& in_matrix4) const {
    // Besides saving time, this makes a matrix equal to itself even when it holds a NaN, while a
    // copy of it would compare unequal.
    if (this == &in_matrix4) return true;
    // Exact comparison: 0.0 equals -0.0, but a rounding difference in one element is enough to
    // fail. EpsilonEquals takes a tolerance.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m_dMat[r][c] != in_matrix4.m_dMat[r][c]) return false;
    return true;
}

SICPPSDK_INLINE bool CMatrix4::operator==(const CMatrix4& in_matrix4) const { return Equals(in_matrix4); }

SICPPSDK_INLINE bool CMatrix4::operator!=(const CMatrix4& in_matrix4) const { return !Equals(in_matrix4); }

}  // namespace MATH
}  // namespace XSI

#endif
