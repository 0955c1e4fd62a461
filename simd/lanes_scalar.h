// One lane of plain doubles, with the operations of the vector lanes: the point loops' tail.
// Masks are 1.0 (true) and 0.0 (false).
#pragma once
#include <cmath>
#include <cstddef>

namespace simd {
// Internal linkage: every point loop that includes this keeps its own copy.
namespace {

struct ScalarLanes {
    using V = double;
    using M = V;
    static constexpr int kLanes = 1;
    static constexpr int kColumnBlock = 1;
    static V Set1(double v) { return v; }
    static V Zero() { return 0.0; }
    static V Add(V a, V b) { return a + b; }
    static V Sub(V a, V b) { return a - b; }
    static V Mul(V a, V b) { return a * b; }
    static V Div(V a, V b) { return a / b; }
    // a · b + c, a · b − c, c − a · b: two roundings here; the blend's own lanes fuse them where
    // the processor can.
    static V MulAdd(V a, V b, V c) { return Add(Mul(a, b), c); }
    static V MulSub(V a, V b, V c) { return Sub(Mul(a, b), c); }
    static V NegMulAdd(V a, V b, V c) { return Sub(c, Mul(a, b)); }
    static V Max(V a, V b) { return a > b ? a : b; }  // b where either is NaN, as MAXPD
    static V Abs(V v) { return std::fabs(v); }
    static V Greater(V a, V b) { return a > b ? 1.0 : 0.0; }
    static V LessEqual(V a, V b) { return a <= b ? 1.0 : 0.0; }
    static V Equal(V a, V b) { return a == b ? 1.0 : 0.0; }
    // Each lane rounded to single precision, divided by divisor in single precision, as a double.
    static V SingleQuotient(V v, float divisor) { return static_cast<double>(static_cast<float>(v) / divisor); }
    static V ToSingle(V v) { return static_cast<double>(static_cast<float>(v)); }
    static V IsFinite(V v) { return std::isfinite(v) ? 1.0 : 0.0; }
    static V NotZero(V v) { return v != 0.0 ? 1.0 : 0.0; }
    static V And(V a, V b) { return (a != 0.0 && b != 0.0) ? 1.0 : 0.0; }
    static V Select(V mask, V a, V b) { return mask != 0.0 ? a : b; }
    static V KeepWhere(V mask, V v) { return mask != 0.0 ? v : 0.0; }
    static int MaskBits(V mask) { return mask != 0.0 ? 1 : 0; }
    static V Gather(const double* const* rows, std::size_t column) { return rows[0][column]; }
    static void LoadColumns(const double* const* rows, std::size_t c, V* out) { out[0] = rows[0][c]; }
    static V Load(const double* p) { return p[0]; }
    static void Store(double* out, V v) { out[0] = v; }
    static void StoreAligned(double* out, V v) { out[0] = v; }
    static V ReduceMax(V v) { return v; }
    // q[c] = sums[0][c].
    template <std::size_t N>
    static void LoadSums(const double (*sums)[N], V* q) {
        for (std::size_t c = 0; c < N; ++c) q[c] = sums[0][c];
    }
    static void LoadPoints(const double* p, V& x, V& y, V& z) {
        x = p[0];
        y = p[1];
        z = p[2];
    }
    static void StorePoints(double* p, V x, V y, V z) {
        p[0] = x;
        p[1] = y;
        p[2] = z;
    }
};

}  // namespace
}  // namespace simd
