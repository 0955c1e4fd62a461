// Filling the blend's per-evaluation tables.
#include "core/blend_tables.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace vorlane {
namespace {

// The kernel reads points as plain triples of doubles.
static_assert(sizeof(XSI::MATH::CVector3) == 3 * sizeof(double) && std::is_standard_layout<XSI::MATH::CVector3>::value,
              "CVector3 must be exactly x, y, z");

// Past this many deformers the n × n sign table would be too large; signs are computed per use.
constexpr std::int32_t kMaxSignTableDeformers = 2048;

// Reading a whole row column by column only pays while few columns go unread.
bool FewUnreadColumns(std::size_t stride, std::int32_t usable) {
    return stride <= 2 * static_cast<std::size_t>(usable) + 8;
}

// n elements all set to value; no allocation once the capacity is there.
template <class T>
T* Sized(std::vector<T>& v, std::size_t n, T value) {
    v.assign(n, value);
    return v.data();
}

// At least n elements, their values left as they are: for storage written before it is read.
template <class T>
T* Scratch(std::vector<T>& v, std::size_t n) {
    if (v.size() < n) v.resize(n);
    return v.data();
}

void StoreAffine(const XSI::MATH::CMatrix4& m, double* out) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) out[3 * r + c] = m.GetValue(r, c);
}

bool AllFinite(const double* v, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

}  // namespace

BlendTables::BlendTables(const BlendInputs& in, BlendWorkspace& ws, const XSI::MATH::CVector3* source,
                         XSI::MATH::CVector3* target, std::size_t count) {
    BlendKernelArgs& a = m_args;
    XSI::MATH::CMatrix4 meshInverse = in.meshCurrent;
    meshInverse.InvertInPlace();
    StoreAffine(in.meshStatic, a.meshStatic);
    StoreAffine(meshInverse, a.meshInverse);
    a.source = reinterpret_cast<const double*>(source);
    a.target = reinterpret_cast<double*>(target);
    a.count = count;

    const std::int32_t n = in.numDeformers > 0 ? in.numDeformers : 0;
    const std::size_t nn = static_cast<std::size_t>(n);
    a.numDeformers = n;
    a.stride = in.stride > 0 ? static_cast<std::size_t>(in.stride) : 0;
    a.weights = in.weights;
    if (n == 0) return;  // every point gets the identity blend; nothing else is read

    double* motions = Scratch(ws.m_motions, 8 * nn);
    std::uint8_t* alwaysAdded = Sized(ws.m_always_added, nn, std::uint8_t{0});
    std::int32_t* columnOf = Sized(ws.m_column_of, nn, std::int32_t{-1});
    bool anyAlwaysAdded = false;
    std::int32_t usable = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        const DualQuaternion& dq = in.dualQuats[k];
        double* m = motions + 8 * static_cast<std::size_t>(k);
        dq.m_real.Get(m[0], m[1], m[2], m[3]);
        dq.m_dual.Get(m[4], m[5], m[6], m[7]);
        alwaysAdded[k] = AllFinite(m, 8) ? 0 : 1;
        anyAlwaysAdded = anyAlwaysAdded || alwaysAdded[k];
        if (k < in.numColumns && in.columns[k] >= 0 && in.columns[k] < in.stride) {
            columnOf[k] = in.columns[k];
            ++usable;
        }
    }
    a.motions = motions;
    a.alwaysAdded = alwaysAdded;
    a.columnOf = columnOf;
    a.everyDeformer = n <= kMaxDenseDeformers;
    if (a.everyDeformer) {
        // The whole sign table, n² dot products of at most kMaxDenseDeformers, the blend's own DotReal.
        // Rows past n stay 0: a kernel may read all kMaxDenseDeformers of them at once.
        std::uint32_t* bits = Sized(ws.m_negate_bits, static_cast<std::size_t>(kMaxDenseDeformers), std::uint32_t{0});
        for (std::int32_t p = 0; p < n; ++p)
            for (std::int32_t k = 0; k < n; ++k)
                if (in.dualQuats[k].DotReal(in.dualQuats[p].m_real) < 0.0f) bits[p] |= std::uint32_t{1} << k;
        a.negateBits = bits;
        bool contiguous = columnOf[0] >= 0;
        for (std::int32_t k = 1; k < n; ++k) contiguous = contiguous && columnOf[k] == columnOf[0] + k;
        a.firstOfContiguousColumns = contiguous ? columnOf[0] : -1;
        return;  // the loop reads nothing else
    }

    if (n <= kMaxSignTableDeformers) {
        a.negate = Scratch(ws.m_negate, nn * nn);
        a.negateRowReady = Sized(ws.m_negate_row_ready, nn, std::uint8_t{0});
    }
    // A list per lane of the widest group, each with room for the kernel's padding.
    a.listDeformer = Scratch(ws.m_list_deformer, 4 * (nn + kListPadding));
    a.listWeight = Scratch(ws.m_list_weight, 4 * (nn + kListPadding));
    a.weightByDeformer = Scratch(ws.m_weight_by_deformer, nn);
    a.deformerBits = Sized(ws.m_deformer_bits, (nn + 63) / 64, std::uint64_t{0});

    if (anyAlwaysAdded || a.stride == 0 || usable == 0 || !FewUnreadColumns(a.stride, usable)) return;
    std::int32_t* deformerOfColumn = Sized(ws.m_deformer_of_column, a.stride, std::int32_t{-1});
    std::uint64_t* columnMask = Sized(ws.m_column_mask, a.stride, std::uint64_t{0});
    bool ascending = true, everyColumnRead = true;
    std::int32_t lastColumn = -1;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t c = columnOf[k];
        if (c < 0) continue;
        if (deformerOfColumn[c] >= 0) return;  // a column shared by two deformers: deformer order only
        deformerOfColumn[c] = k;
        columnMask[c] = ~std::uint64_t{0};
        ascending = ascending && c > lastColumn;
        lastColumn = c;
    }
    for (std::size_t c = 0; c < a.stride; ++c) everyColumnRead = everyColumnRead && columnMask[c] != 0;
    a.scanColumns = true;
    a.columnsAscending = ascending;
    a.deformerOfColumn = deformerOfColumn;
    a.columnMask = everyColumnRead ? nullptr : columnMask;
    a.columnBits = Scratch(ws.m_column_bits, 4 * ((a.stride + 63) / 64));
}

}  // namespace vorlane
