/*
 * Carries out the affine arithmetic used to place nodes and move points, with points as row
 * vectors on the left of the matrix. Products therefore read from left to right in the order they
 * apply. InverseAffine and Apply never read the last column and take it to be 0, 0, 0, 1, so a
 * projective matrix would give wrong results.
 */
#include "rig/mat4.h"
#include <algorithm>
#include <cmath>
#include "tool_error.h"

namespace vorlane {

// The order matters: a move by 1 along x and then a scaling by 2 takes the origin to x = 2, while
// the opposite order takes it to x = 1.
Mat4 Mul(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

Mat4 InverseAffine(const Mat4& a) {
    const double(*m)[4] = a.m;
    // Cofactors of the 3×3 block; the inverse of a row-vector affine map [A 0; t 1] is [A⁻¹ 0; -t·A⁻¹ 1].
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    // The three cofactors of the first row give the determinant here and, divided by it, the first
    // column of the inverse.
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    // Only a determinant of exactly 0 or one that is not finite is refused. A tiny one passes and
    // gives very large entries.
    if (!std::isfinite(det) || det == 0.0) throw ToolError("a transform of the model cannot be inverted");
    Mat4 r;
    r.m[0][0] = c00 / det;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r.m[1][0] = c01 / det;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r.m[2][0] = c02 / det;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    // This reads the inverted 3×3 block, so it must follow the nine entries above. A scaling by 2
    // with a translation of 6 inverts to 0.5 and -(6 · 0.5) = -3.
    for (int j = 0; j < 3; ++j)
        r.m[3][j] = -(m[3][0] * r.m[0][j] + m[3][1] * r.m[1][j] + m[3][2] * r.m[2][j]);
    r.m[0][3] = r.m[1][3] = r.m[2][3] = 0.0;
    r.m[3][3] = 1.0;
    return r;
}

Vec3 Apply(Vec3 p, const Mat4& a) {
    return {p.x * a.m[0][0] + p.y * a.m[1][0] + p.z * a.m[2][0] + a.m[3][0],
            p.x * a.m[0][1] + p.y * a.m[1][1] + p.z * a.m[2][1] + a.m[3][1],
            p.x * a.m[0][2] + p.y * a.m[1][2] + p.z * a.m[2][2] + a.m[3][2]};
}

std::vector<Vec3> Apply(std::vector<Vec3> points, const Mat4& a) {
    for (Vec3& p : points) p = Apply(p, a);
    return points;
}

Mat4 Translation(double x, double y, double z) {
    Mat4 m;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

Mat4 FromScaleRotationTranslation(Vec3 s, Quat q, Vec3 t) {
    // The formula below gives a pure rotation only for a unit quaternion. For 90° about z, w and z
    // are both about 0.7071, and the first row becomes (0, 1, 0): x turns to y.
    q = Normalized(q);
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    // Rows are the images of the axes under the rotation (row-vector convention).
    const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                            {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                            {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}};
    const double sc[3] = {s.x, s.y, s.z};
    Mat4 out;
    // A factor per row scales along the node's own axes before the rotation; a factor per column
    // would scale after it.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out.m[i][j] = sc[i] * r[i][j];
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    return out;
}

// This is a transpose: the x translation at rowMajor[3] lands in m[3][0].
Mat4 FromColumnConvention(const double rowMajor[16]) {
    Mat4 out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[j][i] = rowMajor[4 * i + j];
    return out;
}

bool IsFinite(const Mat4& a) {
    for (const auto& row : a.m)
        for (double v : row)
            if (!std::isfinite(v)) return false;
    return true;
}

// A NaN difference does not raise the result, since std::max(d, NaN) keeps d; IsFinite is what
// detects such entries.
double MaxAbsDifference(const Mat4& a, const Mat4& b) {
    double d = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) d = std::max(d, std::fabs(a.m[i][j] - b.m[i][j]));
    return d;
}

}  // namespace vorlane
