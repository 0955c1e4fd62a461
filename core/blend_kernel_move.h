// From a point's summed dual quaternion to its new position, several points at once:
// p · S_mesh, rotated by the sum's real part directly and moved by its translation, then
// · G_mesh⁻¹. The summed dual quaternion and the translation's numerator are formed as the
// straightforward blend forms them (where the summed real part is small, their terms can be far
// larger than the result); the products with the mesh matrices and the rotation, whose entries
// are at most 1, are fused into multiply-adds where the lanes fuse them, with one reciprocal.
// A point whose numbers leave the range where both ways surely stay finite is blended the
// straightforward way instead, so that the two agree on which points keep their position.
#pragma once
#include <cstddef>

#include "core/blend_kernel.h"
#include "core/blend_kernel_terms.h"

namespace vorlane {
namespace {

// Squared lengths of the summed real part inside which no product below can overflow or
// lose a finite result to underflow; outside, the point is blended the straightforward way.
constexpr double kMinLength = 1e-100;
constexpr double kMaxLength = 1e100;

// Mesh matrices broadcast to all lanes once per evaluation.
template <class L>
struct MeshLanes {
    typename L::V s[12], g[12], limitSquared;
    explicit MeshLanes(const BlendKernelArgs& a) : limitSquared(L::Set1(a.magnitudeLimit * a.magnitudeLimit)) {
        for (int i = 0; i < 12; ++i) {
            s[i] = L::Set1(a.meshStatic[i]);
            g[i] = L::Set1(a.meshInverse[i]);
        }
    }
};

// (x, y, z, 1) · M for the 3×4 part m (rows 0 to 3, columns 0 to 2), as CVector3::MulByMatrix4.
template <class L>
VORLANE_HOT void RowTimesMatrix(typename L::V& x, typename L::V& y, typename L::V& z, const typename L::V* m) {
    using V = typename L::V;
    const V nx = L::MulAdd(z, m[6], L::MulAdd(y, m[3], L::MulAdd(x, m[0], m[9])));
    const V ny = L::MulAdd(z, m[7], L::MulAdd(y, m[4], L::MulAdd(x, m[1], m[10])));
    const V nz = L::MulAdd(z, m[8], L::MulAdd(y, m[5], L::MulAdd(x, m[2], m[11])));
    x = nx;
    y = ny;
    z = nz;
}

// L::kLanes points from first on, q[c] being component c of each point's sum. Returns how
// many kept their source position.
template <class L>
VORLANE_HOT std::size_t MovePoints(const BlendKernelArgs& a, const MeshLanes<L>& mesh, const typename L::V* q, std::size_t first) {
    using V = typename L::V;
    const double* source = a.source + 3 * first;
    double* target = a.target + 3 * first;
    const V w = q[0], x = q[1], y = q[2], z = q[3], dw = q[4], dx = q[5], dy = q[6], dz = q[7];
    const V ww = L::Mul(w, w);
    const V length = L::MulAdd(z, z, L::MulAdd(y, y, L::MulAdd(x, x, ww)));  // CQuaternion::GetLengthSquared
    const V inverse = L::Div(L::Set1(1.0), length);
    const V twiceInverse = L::Add(inverse, inverse);

    // The blend's translation: ToMatrix4's fourth row, its numerator formed as there (its terms
    // can be far larger than it where the summed real part is small; the factor 2 moved into
    // the reciprocal, which changes no bit short of underflow).
    const V tx = L::Mul(L::Sub(L::Add(L::Sub(L::Mul(w, dx), L::Mul(dw, x)), L::Mul(y, dz)), L::Mul(z, dy)), twiceInverse);
    const V ty = L::Mul(L::Sub(L::Add(L::Sub(L::Mul(w, dy), L::Mul(dw, y)), L::Mul(z, dx)), L::Mul(x, dz)), twiceInverse);
    const V tz = L::Mul(L::Sub(L::Add(L::Sub(L::Mul(w, dz), L::Mul(dw, z)), L::Mul(x, dy)), L::Mul(y, dx)), twiceInverse);

    V px, py, pz;
    L::LoadPoints(source, px, py, pz);
    V vx = px, vy = py, vz = pz;
    RowTimesMatrix<L>(vx, vy, vz, mesh.s);
    // v rotated by the unit quaternion (w, u) / |q|: ((w² − |u|²) v + 2 (u·v) u + 2 w (u × v)) / |q|².
    const V c = L::Mul(L::Sub(L::Add(ww, ww), length), inverse);
    const V d = L::Mul(L::MulAdd(z, vz, L::MulAdd(y, vy, L::Mul(x, vx))), twiceInverse);
    const V e = L::Mul(w, twiceInverse);
    const V cx = L::MulSub(y, vz, L::Mul(z, vy));
    const V cy = L::MulSub(z, vx, L::Mul(x, vz));
    const V cz = L::MulSub(x, vy, L::Mul(y, vx));
    V rx = L::MulAdd(c, vx, L::MulAdd(d, x, L::MulAdd(e, cx, tx)));
    V ry = L::MulAdd(c, vy, L::MulAdd(d, y, L::MulAdd(e, cy, ty)));
    V rz = L::MulAdd(c, vz, L::MulAdd(d, z, L::MulAdd(e, cz, tz)));
    RowTimesMatrix<L>(rx, ry, rz, mesh.g);

    // One ordered comparison of the squared sizes of the point and the translation against the
    // squared limit (which bounds each coordinate): NaN or overflow anywhere fails it.
    using M = typename L::M;
    const V size = L::MulAdd(tz, tz, L::MulAdd(ty, ty, L::MulAdd(tx, tx, L::MulAdd(pz, pz, L::MulAdd(py, py, L::Mul(px, px))))));
    const M sizeInRange = L::LessEqual(size, mesh.limitSquared);
    const M lengthInRange = L::And(L::LessEqual(L::Set1(kMinLength), length), L::LessEqual(length, L::Set1(kMaxLength)));
    const M inRange = L::And(lengthInRange, sizeInRange);
    const int fast = L::MaskBits(inRange);
    constexpr int kAll = (1 << L::kLanes) - 1;
    if (VORLANE_LIKELY(fast == kAll)) {
        L::StorePoints(target, rx, ry, rz);
        return 0;
    }
    // The other lanes keep their source position in target, where the exact point reads it.
    L::StorePoints(target, L::Select(inRange, rx, px), L::Select(inRange, ry, py), L::Select(inRange, rz, pz));
    std::size_t kept = 0;
    for (int j = 0; j < L::kLanes; ++j)
        if (!((fast >> j) & 1)) kept += a.exactPoint(a.exactContext, first + static_cast<std::size_t>(j), target + 3 * j) ? 1 : 0;
    return kept;
}

}  // namespace
}  // namespace vorlane
