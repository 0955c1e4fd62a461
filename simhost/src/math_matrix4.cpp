// CMatrix4: row-by-row 4×4 doubles for row vectors; Mul(A, B) = A · B.
#include <cmath>
#include <utility>

#include "xsisdk/matrix4.h"

namespace XSI {

CMatrix4::CMatrix4() { SetIdentity(); }

// Values come in row order: m00 to m03 fill row 0, and the fourth row, m30 to m32, is the one
// CVector3::MulByMatrix4 adds as the translation.
CMatrix4::CMatrix4(double m00, double m01, double m02, double m03,
                   double m10, double m11, double m12, double m13,
                   double m20, double m21, double m22, double m23,
                   double m30, double m31, double m32, double m33)
    : m_v{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}

// Element [r][c] lands at 4 * r + c, so m_v[3][0] goes to out[12]. Set reads the same layout, so
// the two round-trip.
void CMatrix4::Get(double out[16]) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[4 * r + c] = m_v[r][c];
}

void CMatrix4::Set(const double in[16]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_v[r][c] = in[4 * r + c];
}

CMatrix4& CMatrix4::SetIdentity() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_v[r][c] = (r == c) ? 1.0 : 0.0;
    return *this;
}

// Because vectors are rows, a vector multiplied by the result goes through a first and then
// through b.
CMatrix4& CMatrix4::Mul(const CMatrix4& a, const CMatrix4& b) {
    // Into a temporary first: a or b may be this.
    double out[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = a.m_v[r][0] * b.m_v[0][c] + a.m_v[r][1] * b.m_v[1][c] +
                        a.m_v[r][2] * b.m_v[2][c] + a.m_v[r][3] * b.m_v[3][c];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_v[r][c] = out[r][c];
    return *this;
}

// Appends b after the transform already held. Passing this object as both operands relies on the
// temporary in Mul.
CMatrix4& CMatrix4::MulInPlace(const CMatrix4& b) { return Mul(*this, b); }

bool CMatrix4::InvertInPlace() {
    // Gauss-Jordan with scaled partial pivoting on a copy, so that a refusal leaves this untouched.
    // Rows are compared relative to their own largest entry, so a tiny but well-conditioned
    // matrix (a small uniform scale) still inverts while a rank-deficient one is refused.
    double a[4][4], inv[4][4], rowScale[4];
    for (int r = 0; r < 4; ++r) {
        rowScale[r] = 0.0;
        for (int c = 0; c < 4; ++c) {
            // Tested before the fmax below, which ignores a NaN operand and would let it slip past
            // the row scale.
            if (!std::isfinite(m_v[r][c])) return false;
            a[r][c] = m_v[r][c];
            inv[r][c] = (r == c) ? 1.0 : 0.0;
            rowScale[r] = std::fmax(rowScale[r], std::fabs(m_v[r][c]));
        }
        // A row of zeros has no inverse, and its scale would be a zero divisor in the pivot
        // search.
        if (!(rowScale[r] > 0.0)) return false;
    }
    // The limit is relative to the row: a row holding only 1e-20 has a relative pivot of 1 and
    // passes, while a row that elimination has reduced to zeros gives 0 and is refused.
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
            // The scale belongs to the row, so it moves with it; otherwise later columns would
            // compare a row against another row's size.
            std::swap(rowScale[best], rowScale[col]);
        }
        // Kept in a local because the loop overwrites a[col][col] with 1 while later entries still
        // need the old pivot.
        const double p = a[col][col];
        for (int c = 0; c < 4; ++c) { a[col][c] /= p; inv[col][c] /= p; }
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            // Also a copy: the subtraction clears a[r][col] itself when c reaches col.
            const double f = a[r][col];
            if (f == 0.0) continue;
            for (int c = 0; c < 4; ++c) { a[r][c] -= f * a[col][c]; inv[r][c] -= f * inv[col][c]; }
        }
    }
    // Finite input can still overflow here: a diagonal entry of 1e-310 passes the relative test,
    // but its reciprocal is infinite.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(inv[r][c])) return false;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_v[r][c] = inv[r][c];
    return true;
}

CMatrix4& CMatrix4::TransposeInPlace() {
    // Starting at c = r + 1 swaps each pair once; visiting the full square would swap every pair
    // back.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c) std::swap(m_v[r][c], m_v[c][r]);
    return *this;
}

// The tolerance is absolute and inclusive. The negated comparison makes a NaN difference count as
// unequal, which also covers two infinities of the same sign.
bool CMatrix4::Equals(const CMatrix4& o, double epsilon) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(m_v[r][c] - o.m_v[r][c]) <= epsilon)) return false;
    return true;
}

}  // namespace XSI
