// Filling the blend's per-evaluation tables.
#include "core/blend_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace vorlane {
namespace {

// The point loops read points as plain triples of doubles.
static_assert(sizeof(XSI::MATH::CVector3) == 3 * sizeof(double) && std::is_standard_layout<XSI::MATH::CVector3>::value,
              "CVector3 must be exactly x, y, z");

// Past this many deformers the n × n sign table would be too large; signs are computed per use.
constexpr std::int32_t kMaxSignTableDeformers = 2048;
// Mesh matrices past these sizes go the straightforward way (their products could overflow).
constexpr double kMaxMeshEntry = 1e50;
constexpr double kMaxMeshTranslation = 1e140;

// At least n elements, their values left as they are: for storage written before it is read.
template <class T>
T* Scratch(std::vector<T>& v, std::size_t n) {
    if (v.size() < n) v.resize(n);
    return v.data();
}

template <class T>
T* Sized(std::vector<T>& v, std::size_t n, T value) {
    v.assign(n, value);
    return v.data();
}

void StoreAffine(const XSI::MATH::CMatrix4& m, double* out) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) out[3 * r + c] = m.GetValue(r, c);
}

// Fourth column exactly (0, 0, 0, 1): MulByMatrix4 then divides by no w, and the point loops,
// which leave that column out, give what it gives.
bool IsAffine(const XSI::MATH::CMatrix4& m) {
    return m.GetValue(0, 3) == 0.0 && m.GetValue(1, 3) == 0.0 && m.GetValue(2, 3) == 0.0 && m.GetValue(3, 3) == 1.0;
}

bool AllFinite(const double* v, std::size_t count) {
    return std::all_of(v, v + count, [](double x) { return std::isfinite(x); });
}

double LargestOf(const double* v, std::size_t count) {
    double largest = 0.0;
    for (std::size_t i = 0; i < count; ++i) largest = std::max(largest, std::fabs(v[i]));
    return largest;
}

// The largest point and blend translation for which every intermediate of both the fast and
// the straightforward arithmetic stays below about 1e200 (rotations have entries of at most 1),
// or 0 when the mesh matrices themselves are too large for that.
double MagnitudeLimit(const double* meshStatic, const double* meshInverse) {
    const double linear = std::max({1.0, LargestOf(meshStatic, 9), LargestOf(meshInverse, 9)});
    const double translation = std::max(LargestOf(meshStatic + 9, 3), LargestOf(meshInverse + 9, 3));
    if (!(linear <= kMaxMeshEntry && translation <= kMaxMeshTranslation)) return 0.0;
    return 1e150 / (64.0 * linear * linear);
}

}  // namespace

BlendTables::BlendTables(const BlendInputs& in, const XSI::MATH::CMatrix4& meshInverse, const BlendLayout& layout,
                         BlendWorkspace& ws, const XSI::MATH::CVector3* source,
                         XSI::MATH::CVector3* target, std::size_t count)
    : m_strategy(layout.strategy()) {
    BlendKernelArgs& a = m_args;
    StoreAffine(in.meshStatic, a.meshStatic);
    StoreAffine(meshInverse, a.meshInverse);
    const bool usable = IsAffine(in.meshStatic) && IsAffine(meshInverse) && AllFinite(a.meshStatic, 12) && AllFinite(a.meshInverse, 12);
    a.magnitudeLimit = usable ? MagnitudeLimit(a.meshStatic, a.meshInverse) : 0.0;
    a.source = reinterpret_cast<const double*>(source);
    a.target = reinterpret_cast<double*>(target);
    a.count = count;
    a.weights = in.weights;
    a.stride = layout.stride();
    a.columnOf = layout.columnOf();
    a.firstOfContiguousColumns = layout.firstOfContiguousColumns();
    a.deformerOfColumn = layout.deformerOfColumn();
    a.columnMask = layout.columnMask();

    const std::int32_t n = layout.numDeformers();
    const std::size_t nn = static_cast<std::size_t>(n);
    a.numDeformers = n;
    double* motions = Scratch(ws.m_motions, 8 * nn);
    for (std::int32_t k = 0; k < n; ++k) {
        double* m = motions + 8 * static_cast<std::size_t>(k);
        in.dualQuats[k].m_real.Get(m[0], m[1], m[2], m[3]);
        in.dualQuats[k].m_dual.Get(m[4], m[5], m[6], m[7]);
    }
    a.motions = motions;
    if (!(a.magnitudeLimit > 0.0) || !AllFinite(motions, 8 * nn)) {
        m_strategy = BlendStrategy::Straightforward;
        return;
    }

    switch (m_strategy) {
        case BlendStrategy::EveryDeformer: {
            // The whole sign table, the blend's own DotReal; rows past n stay 0 (a loop may read
            // all kMaxDenseDeformers of them at once).
            std::uint32_t* bits = Sized(ws.m_negate_bits, static_cast<std::size_t>(kMaxDenseDeformers), std::uint32_t{0});
            for (std::int32_t p = 0; p < n; ++p)
                for (std::int32_t k = 0; k < n; ++k)
                    if (in.dualQuats[k].DotReal(in.dualQuats[p].m_real) < 0.0f) bits[p] |= std::uint32_t{1} << k;
            a.negateBits = bits;
            break;
        }
        case BlendStrategy::ColumnScan:
            a.columnBits = Scratch(ws.m_column_bits, kMaxGroupPoints * ((a.stride + 63) / 64));
            [[fallthrough]];
        case BlendStrategy::DeformerList:
            if (n <= kMaxSignTableDeformers) {
                a.negate = Scratch(ws.m_negate, nn * nn);
                a.negateRowReady = Sized(ws.m_negate_row_ready, nn, std::uint8_t{0});
            }
            // A list per lane of the widest group, each with room for the loops' padding.
            a.listDeformer = Scratch(ws.m_list_deformer, kMaxGroupPoints * (nn + kListPadding));
            a.listWeight = Scratch(ws.m_list_weight, kMaxGroupPoints * (nn + kListPadding));
            break;
        case BlendStrategy::NoDeformers:
        case BlendStrategy::Straightforward:
            break;
    }
}

}  // namespace vorlane
