// Choosing the blend's strategy and column maps from a binding's layout.
#include "core/blend_layout.h"

#include <algorithm>

namespace vorlane {
namespace {

// Reading a whole row column by column only pays while few columns go unread.
bool FewUnreadColumns(std::size_t stride, std::int32_t usable) { return stride <= 2 * static_cast<std::size_t>(usable) + 8; }

}  // namespace

BlendLayout::BlendLayout(std::int32_t numDeformers, const std::int32_t* columns, std::int32_t numColumns, std::int32_t stride,
                         std::int32_t everyDeformerUpTo)
    : m_num_deformers(std::max(numDeformers, 0)),
      m_stride(stride > 0 ? static_cast<std::size_t>(stride) : 0),
      m_num_columns(columns ? std::max(numColumns, 0) : 0),
      m_given_stride(stride),
      m_every_deformer_up_to(std::min(everyDeformerUpTo, kMaxDenseDeformers)) {
    if (columns) m_columns.assign(columns, columns + m_num_columns);
    const std::int32_t n = m_num_deformers;
    if (n == 0) return;  // NoDeformers

    m_column_of.assign(static_cast<std::size_t>(n), -1);
    std::int32_t usable = 0;
    for (std::int32_t k = 0; k < n && k < m_num_columns; ++k) {
        if (m_columns[k] >= 0 && m_columns[k] < stride) {
            m_column_of[k] = m_columns[k];
            ++usable;
        }
    }
    if (n <= m_every_deformer_up_to) {
        m_strategy = BlendStrategy::EveryDeformer;
        bool contiguous = m_column_of[0] >= 0;
        for (std::int32_t k = 1; k < n; ++k) contiguous = contiguous && m_column_of[k] == m_column_of[0] + k;
        m_first_of_contiguous = contiguous ? m_column_of[0] : -1;
        return;
    }

    m_strategy = BlendStrategy::DeformerList;
    if (m_stride == 0 || usable == 0 || !FewUnreadColumns(m_stride, usable)) return;
    // The column scan takes a row's terms in column order, which must be deformer order: every
    // column read by one deformer at most, ascending with the deformers.
    std::int32_t last = -1;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t c = m_column_of[k];
        if (c < 0) continue;
        if (c <= last) return;
        last = c;
    }
    m_deformer_of_column.assign(m_stride, -1);
    m_column_mask.assign(m_stride, 0);
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t c = m_column_of[k];
        if (c < 0) continue;
        m_deformer_of_column[c] = k;
        m_column_mask[c] = ~std::uint64_t{0};
    }
    m_every_column_read = std::all_of(m_column_mask.begin(), m_column_mask.end(), [](std::uint64_t m) { return m != 0; });
    m_strategy = BlendStrategy::ColumnScan;
}

bool BlendLayout::Matches(std::int32_t numDeformers, const std::int32_t* columns, std::int32_t numColumns, std::int32_t stride,
                          std::int32_t everyDeformerUpTo) const {
    if (std::max(numDeformers, 0) != m_num_deformers || (columns ? std::max(numColumns, 0) : 0) != m_num_columns ||
        stride != m_given_stride ||
        std::min(everyDeformerUpTo, kMaxDenseDeformers) != m_every_deformer_up_to)
        return false;
    return m_num_columns == 0 || std::equal(m_columns.begin(), m_columns.end(), columns);
}

}  // namespace vorlane
