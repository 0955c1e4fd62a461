// The rotation nearest to a 3×3 block, as the dominant eigenvector of a symmetric 4×4 matrix.
// Maximising trace(Rᵀ·B) over unit quaternions is a quadratic form qᵀ·K·q, so the best
// rotation is K's eigenvector of largest eigenvalue; this needs no special case at 180° and
// still gives an answer for flat (rank-deficient) blocks.
#include "math_decompose.h"

#include <cmath>

namespace XSI {
namespace MATH {
namespace detail {
namespace {

// Cyclic Jacobi on a symmetric 4×4 matrix; afterwards k's diagonal holds the eigenvalues and
// the columns of v the eigenvectors.
void JacobiEigen(double k[4][4], double v[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) v[r][c] = (r == c) ? 1.0 : 0.0;
    for (int sweep = 0; sweep < 64; ++sweep) {
        double off = 0.0, diag = 0.0;
        for (int r = 0; r < 4; ++r) {
            diag += k[r][r] * k[r][r];
            for (int c = r + 1; c < 4; ++c) off += k[r][c] * k[r][c];
        }
        if (off <= 1e-30 * diag || off == 0.0) return;
        for (int p = 0; p < 3; ++p) {
            for (int q = p + 1; q < 4; ++q) {
                const double apq = k[p][q];
                if (apq == 0.0) continue;
                const double theta = (k[q][q] - k[p][p]) / (2.0 * apq);
                const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                for (int i = 0; i < 4; ++i) {
                    const double kip = k[i][p], kiq = k[i][q];
                    k[i][p] = c * kip - s * kiq;
                    k[i][q] = s * kip + c * kiq;
                }
                for (int i = 0; i < 4; ++i) {
                    const double kpi = k[p][i], kqi = k[q][i];
                    k[p][i] = c * kpi - s * kqi;
                    k[q][i] = s * kpi + c * kqi;
                }
                for (int i = 0; i < 4; ++i) {
                    const double vip = v[i][p], viq = v[i][q];
                    v[i][p] = c * vip - s * viq;
                    v[i][q] = s * vip + c * viq;
                }
            }
        }
    }
}

double Det3(const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

}  // namespace

void RotationBlock(const CQuaternion& q, double b[3][3]) {
    const double w = q.GetW(), x = q.GetX(), y = q.GetY(), z = q.GetZ();
    b[0][0] = w * w + x * x - y * y - z * z; b[0][1] = 2.0 * (w * z + x * y); b[0][2] = 2.0 * (x * z - w * y);
    b[1][0] = 2.0 * (x * y - w * z); b[1][1] = w * w - x * x + y * y - z * z; b[1][2] = 2.0 * (w * x + y * z);
    b[2][0] = 2.0 * (w * y + x * z); b[2][1] = 2.0 * (y * z - w * x); b[2][2] = w * w - x * x - y * y + z * z;
}

void SplitRotationScaling(const double a[3][3], CQuaternion& rotation, CVector3& scaling) {
    bool finite = true, zero = true;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            finite = finite && std::isfinite(a[r][c]);
            zero = zero && a[r][c] == 0.0;
        }
    rotation.Set(1.0, 0.0, 0.0, 0.0);
    if (!finite || zero) {
        scaling.Set(a[0][0], a[1][1], a[2][2]);
        if (zero) scaling.Set(0.0, 0.0, 0.0);
        return;
    }
    // Work at unit scale, so that neither the determinant nor the solver overflows or underflows.
    double maxAbs = 0.0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) maxAbs = std::fmax(maxAbs, std::fabs(a[r][c]));
    double u[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) u[r][c] = a[r][c] / maxAbs;
    // A mirroring block has no nearby proper rotation; −block does, and the sign goes to the scaling.
    const double sign = Det3(u) < 0.0 ? -1.0 : 1.0;
    // b is the column-vector form of the block: b = sign · uᵀ.
    double b[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) b[r][c] = sign * u[c][r];
    double k[4][4] = {
        {b[0][0] + b[1][1] + b[2][2], b[2][1] - b[1][2], b[0][2] - b[2][0], b[1][0] - b[0][1]},
        {b[2][1] - b[1][2], b[0][0] - b[1][1] - b[2][2], b[0][1] + b[1][0], b[0][2] + b[2][0]},
        {b[0][2] - b[2][0], b[0][1] + b[1][0], -b[0][0] + b[1][1] - b[2][2], b[1][2] + b[2][1]},
        {b[1][0] - b[0][1], b[0][2] + b[2][0], b[1][2] + b[2][1], -b[0][0] - b[1][1] + b[2][2]},
    };
    double v[4][4];
    JacobiEigen(k, v);
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (k[i][i] > k[best][best]) best = i;
    rotation.Set(v[0][best], v[1][best], v[2][best], v[3][best]);
    // One canonical sign of the two that stand for the rotation.
    if (rotation.GetW() < 0.0) rotation.Set(-rotation.GetW(), -rotation.GetX(), -rotation.GetY(), -rotation.GetZ());
    const double len = rotation.GetLength();
    rotation.Set(rotation.GetW() / len, rotation.GetX() / len, rotation.GetY() / len, rotation.GetZ() / len);

    double rot[3][3];
    RotationBlock(rotation, rot);
    double s[3];
    for (int r = 0; r < 3; ++r) s[r] = a[r][0] * rot[r][0] + a[r][1] * rot[r][1] + a[r][2] * rot[r][2];
    scaling.Set(s[0], s[1], s[2]);
}

}  // namespace detail
}  // namespace MATH
}  // namespace XSI
