// How the blend reads one binding's weights: decided once per binding, not per evaluation.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlane {

// The ways the point loop can gather a point's terms, chosen from the binding's layout alone.
enum class BlendStrategy {
    NoDeformers,    // n = 0: every point gets the identity blend
    EveryDeformer,  // 1 <= n <= the loops' limit (8, or 16 on AVX-512): every deformer, zero weights included, a point per lane
    ColumnScan,     // more deformers, each its own column, ascending, few columns unread: a row's
                    // non-zero columns are found several at a time and are the terms, in order
    DeformerList,   // any other layout: each deformer's column in deformer order, non-zero weights kept
    // Never a layout's: an evaluation with a motion or mesh matrix that is not finite (or too
    // large to vouch for) blends every point the straightforward way (blend_reference.h).
    Straightforward,
};

// Up to this many deformers every point can visit them all: the sign rows of 16 deformers fit in
// one AVX-512 register. The loops of narrower instruction sets stop at 8 (measured: past that,
// the column scan wins there; the AVX2 loop picks sign rows from one 8-entry register).
constexpr std::int32_t kMaxDenseDeformers = 16;

class BlendLayout {
public:
    BlendLayout() = default;
    // The deformer count, the weight column of each deformer (numColumns of them) and the
    // number of weight values per point, as the binding found them; everyDeformerUpTo: the
    // most deformers the point loops to be used visit all of (at most kMaxDenseDeformers).
    BlendLayout(std::int32_t numDeformers, const std::int32_t* columns, std::int32_t numColumns, std::int32_t stride,
                std::int32_t everyDeformerUpTo);

    // Whether this layout was made from these very inputs (compared value by value).
    bool Matches(std::int32_t numDeformers, const std::int32_t* columns, std::int32_t numColumns, std::int32_t stride,
                 std::int32_t everyDeformerUpTo) const;

    BlendStrategy strategy() const { return m_strategy; }
    std::int32_t numDeformers() const { return m_num_deformers; }
    std::size_t stride() const { return m_stride; }  // 0: no weight is read
    // Per deformer: its weight column, or -1 where it has none that can be read.
    const std::int32_t* columnOf() const { return m_column_of.data(); }
    // EveryDeformer: the first column when deformer k reads the column after deformer k − 1's
    // for every k (whole rows are then read at once), else -1.
    std::int32_t firstOfContiguousColumns() const { return m_first_of_contiguous; }
    // ColumnScan: per column, the deformer reading it or -1; the mask is all ones where a
    // deformer reads the column, or null when every column is read.
    const std::int32_t* deformerOfColumn() const { return m_deformer_of_column.data(); }
    const std::uint64_t* columnMask() const { return m_every_column_read ? nullptr : m_column_mask.data(); }

private:
    BlendStrategy m_strategy = BlendStrategy::NoDeformers;
    std::int32_t m_num_deformers = 0;
    std::size_t m_stride = 0;
    std::vector<std::int32_t> m_columns;  // as given, for Matches
    std::int32_t m_num_columns = 0;
    std::int32_t m_given_stride = 0;
    std::int32_t m_every_deformer_up_to = 0;
    std::vector<std::int32_t> m_column_of;
    std::int32_t m_first_of_contiguous = -1;
    std::vector<std::int32_t> m_deformer_of_column;
    std::vector<std::uint64_t> m_column_mask;
    bool m_every_column_read = false;
};

}  // namespace vorlane
