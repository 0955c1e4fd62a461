// CMatrix4: the members the host keeps in its library, the inversions and the epsilon comparison.
#include <cmath>
#include <utility>

#include "xsi_matrix4.h"

namespace XSI {
namespace MATH {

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

bool CMatrix4::Invert(const CMatrix4& in_matrix4) {
    CMatrix4 inverse = in_matrix4;
    if (!inverse.InvertInPlace()) return false;
    *this = inverse;
    return true;
}

bool CMatrix4::TransposeInverse(const CMatrix4& in_matrix4) {
    CMatrix4 inverse = in_matrix4;
    if (!inverse.InvertInPlace()) return false;
    Transpose(inverse);
    return true;
}

bool CMatrix4::TransposeInverseInPlace() { return TransposeInverse(*this); }

bool CMatrix4::EpsilonEquals(const CMatrix4& o, double epsilon) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(m_dMat[r][c] - o.m_dMat[r][c]) <= epsilon)) return false;
    return true;
}

}  // namespace MATH
}  // namespace XSI
