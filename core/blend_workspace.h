// What a caller of the blend keeps from one evaluation to the next: the binding's layout and scratch.
#pragma once
#include <cstdint>
#include <vector>

#include "core/blend_layout.h"

namespace vorlane {

enum class BlendInstructionSet {
    Best,      // the widest this processor has
    Baseline,  // SSE2, which every x86-64 processor has
    Avx2,      // AVX2, where the processor has it (else the baseline runs)
    Avx512,    // AVX-512F, where the processor has it (else the widest it has)
};

// Whether this processor runs the point loops of `set` as themselves.
bool BlendInstructionSetAvailable(BlendInstructionSet set);

// The layout of one binding, made once by Bind, and the per-evaluation tables and scratch. Its
// vectors only grow: a workspace kept across evaluations (the operator record keeps one) stops
// allocating once it has seen the largest deformer count.
class BlendWorkspace {
public:
    BlendInstructionSet instructionSet = BlendInstructionSet::Best;

    // Decides the layout for these weight columns (see BlendInputs) once, for every evaluation
    // that blends with them; an evaluation with other columns makes its own.
    void Bind(std::int32_t numDeformers, const std::int32_t* columns, std::int32_t numColumns, std::int32_t stride);
    const BlendLayout& layout() const { return m_layout; }

private:
    friend class BlendTables;
    BlendLayout m_layout;
    std::vector<double> m_motions;
    std::vector<std::uint8_t> m_negate, m_negate_row_ready;
    std::vector<std::uint32_t> m_negate_bits;
    std::vector<std::int32_t> m_list_deformer;
    std::vector<double> m_list_weight;
    std::vector<std::uint64_t> m_column_bits;
};

}  // namespace vorlane
