// CMatrix4: the members the host keeps in its library, the inversion and the epsilon comparison.
#include <cmath>
#include <utility>

#include "xsi_matrix4.h"

namespace XSI {
namespace MATH {

bool CMatrix4::InvertInPlace() {
    // Gauss-Jordan with scaled partial pivoting on a copy, so that a refusal leaves this untouched.
    // Rows are compared relative to their own largest entry, so a tiny but well-conditioned
    // matrix (a small uniform scale) still inverts while a rank-deficient one is refused.
    double a[4][4], inv[4][4], rowScale[4];
    for (int r = 0; r < 4; ++r) {
        rowScale[r] = 0.0;
        for (int c = 0; c < 4; ++c) {
            if (!std::isfinite(m_dMat[r][c])) return false;
            a[r][c] = m_dMat[r][c];
            inv[r][c] = (r == c) ? 1.0 : 0.0;
            rowScale[r] = std::fmax(rowScale[r], std::fabs(m_dMat[r][c]));
        }
        if (!(rowScale[r] > 0.0)) return false;
    }
    const double kNegligible = 1e-13;
    for (int col = 0; col < 4; ++col) {
        int best = -1;
        double bestRel = 0.0;
        for (int r = col; r < 4; ++r) {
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
        for (int c = 0; c < 4; ++c) { a[col][c] /= p; inv[col][c] /= p; }
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const double f = a[r][col];
            if (f == 0.0) continue;
            for (int c = 0; c < 4; ++c) { a[r][c] -= f * a[col][c]; inv[r][c] -= f * inv[col][c]; }
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(inv[r][c])) return false;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_dMat[r][c] = inv[r][c];
    return true;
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
