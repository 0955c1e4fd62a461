// Scratch of the blend that a caller can keep from one evaluation to the next.
#pragma once
#include <cstdint>
#include <vector>

namespace vorlane {

enum class BlendInstructionSet {
    Best,      // the widest this processor has
    Baseline,  // SSE2, which every x86-64 processor has
};

// The point-independent tables of one evaluation (deformer values, sign table, column maps)
// and the per-point scratch. Its vectors only grow: a workspace kept across evaluations (the
// operator record keeps one) stops allocating once it has seen the largest deformer count.
class BlendWorkspace {
public:
    BlendInstructionSet instructionSet = BlendInstructionSet::Best;

private:
    friend class BlendTables;
    std::vector<double> m_motions;
    std::vector<std::uint8_t> m_negate, m_negate_row_ready, m_always_added;
    std::vector<std::int32_t> m_column_of, m_deformer_of_column, m_list_deformer;
    std::vector<std::uint64_t> m_column_mask, m_column_bits, m_deformer_bits;
    std::vector<double> m_list_weight, m_weight_by_deformer;
    std::vector<std::uint32_t> m_negate_bits;
};

}  // namespace vorlane
