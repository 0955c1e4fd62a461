// CMatrix4: row-by-row 4×4 doubles for row vectors; Mul(A, B) = A · B.
#include <cmath>
#include <utility>

#include "xsi_matrix4.h"

namespace XSI {
namespace MATH {

CMatrix4::CMatrix4() : m_dMat{} {}

CMatrix4::CMatrix4(double m00, double m01, double m02, double m03,
                   double m10, double m11, double m12, double m13,
                   double m20, double m21, double m22, double m23,
                   double m30, double m31, double m32, double m33)
    : m_dMat{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}

void CMatrix4::Get(double& io_d00, double& io_d01, double& io_d02, double& io_d03,
                   double& io_d10, double& io_d11, double& io_d12, double& io_d13,
                   double& io_d20, double& io_d21, double& io_d22, double& io_d23,
                   double& io_d30, double& io_d31, double& io_d32, double& io_d33) const {
    double* out[16] = {&io_d00, &io_d01, &io_d02, &io_d03, &io_d10, &io_d11, &io_d12, &io_d13,
                       &io_d20, &io_d21, &io_d22, &io_d23, &io_d30, &io_d31, &io_d32, &io_d33};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) *out[4 * r + c] = m_dMat[r][c];
}

CMatrix4& CMatrix4::Set(double in_d00, double in_d01, double in_d02, double in_d03,
                        double in_d10, double in_d11, double in_d12, double in_d13,
                        double in_d20, double in_d21, double in_d22, double in_d23,
                        double in_d30, double in_d31, double in_d32, double in_d33) {
    *this = CMatrix4(in_d00, in_d01, in_d02, in_d03, in_d10, in_d11, in_d12, in_d13,
                     in_d20, in_d21, in_d22, in_d23, in_d30, in_d31, in_d32, in_d33);
    return *this;
}

CMatrix4& CMatrix4::Set(const double in_dVals[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_dMat[r][c] = in_dVals[r][c];
    return *this;
}

CMatrix4& CMatrix4::SetIdentity() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_dMat[r][c] = (r == c) ? 1.0 : 0.0;
    return *this;
}

CMatrix4& CMatrix4::Mul(const CMatrix4& a, const CMatrix4& b) {
    // Into a temporary first: a or b may be this.
    double out[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = a.m_dMat[r][0] * b.m_dMat[0][c] + a.m_dMat[r][1] * b.m_dMat[1][c] +
                        a.m_dMat[r][2] * b.m_dMat[2][c] + a.m_dMat[r][3] * b.m_dMat[3][c];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_dMat[r][c] = out[r][c];
    return *this;
}

CMatrix4& CMatrix4::MulInPlace(const CMatrix4& b) { return Mul(*this, b); }

namespace {

// Gauss-Jordan with scaled partial pivoting: each row is compared relative to its own largest
// entry, so a tiny but well-conditioned matrix (a small uniform scale) still inverts while a
// rank-deficient one is refused.
template <int N>
bool GaussJordan(double (&a)[N][N], double (&inv)[N][N]) {
    double rowScale[N];
    for (int r = 0; r < N; ++r) {
        rowScale[r] = 0.0;
        for (int c = 0; c < N; ++c) {
            if (!std::isfinite(a[r][c])) return false;
            inv[r][c] = (r == c) ? 1.0 : 0.0;
            rowScale[r] = std::fmax(rowScale[r], std::fabs(a[r][c]));
        }
        if (!(rowScale[r] > 0.0)) return false;
    }
    const double kNegligible = 1e-13;
    for (int col = 0; col < N; ++col) {
        int best = -1;
        double bestRel = 0.0;
        for (int r = col; r < N; ++r) {
            const double rel = std::fabs(a[r][col]) / rowScale[r];
            if (rel > bestRel) { bestRel = rel; best = r; }
        }
        if (best < 0 || bestRel <= kNegligible) return false;
        if (best != col) {
            std::swap(a[best], a[col]);
            std::swap(inv[best], inv[col]);
            std::swap(rowScale[best], rowScale[col]);
        }
        const double p = a[col][col];
        for (int c = 0; c < N; ++c) { a[col][c] /= p; inv[col][c] /= p; }
        for (int r = 0; r < N; ++r) {
            if (r == col) continue;
            const double f = a[r][col];
            if (f == 0.0) continue;
            for (int c = 0; c < N; ++c) { a[r][c] -= f * a[col][c]; inv[r][c] -= f * inv[col][c]; }
        }
    }
    return true;
}

}  // namespace

bool CMatrix4::InvertInPlace() {
    // On a copy, so that a refusal leaves this untouched.
    double out[4][4];
    const bool affine = m_dMat[0][3] == 0.0 && m_dMat[1][3] == 0.0 && m_dMat[2][3] == 0.0 && m_dMat[3][3] == 1.0;
    if (affine) {
        // Rotation-scale block and translation apart: a translation far from the origin says
        // nothing about whether the matrix can be inverted, and must not count in the pivot test.
        double a[3][3], inv[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) a[r][c] = m_dMat[r][c];
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(m_dMat[3][c])) return false;
        if (!GaussJordan(a, inv)) return false;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) out[r][c] = inv[r][c];
            out[r][3] = 0.0;
        }
        // Row vectors: p' = p·A + t, so p = p'·A⁻¹ − t·A⁻¹.
        for (int c = 0; c < 3; ++c)
            out[3][c] = -((m_dMat[3][0] * inv[0][c] + m_dMat[3][1] * inv[1][c]) + m_dMat[3][2] * inv[2][c]);
        out[3][3] = 1.0;
    } else {
        double a[4][4];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) a[r][c] = m_dMat[r][c];
        if (!GaussJordan(a, out)) return false;
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(out[r][c])) return false;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_dMat[r][c] = out[r][c];
    return true;
}

CMatrix4& CMatrix4::TransposeInPlace() {
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c) std::swap(m_dMat[r][c], m_dMat[c][r]);
    return *this;
}

bool CMatrix4::Invert(const CMatrix4& in_matrix4) {
    CMatrix4 inverse = in_matrix4;
    if (!inverse.InvertInPlace()) return false;
    *this = inverse;
    return true;
}

bool CMatrix4::EpsilonEquals(const CMatrix4& o, double epsilon) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(m_dMat[r][c] - o.m_dMat[r][c]) <= epsilon)) return false;
    return true;
}

}  // namespace MATH
}  // namespace XSI
