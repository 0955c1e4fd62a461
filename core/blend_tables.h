// The point-independent part of one blend: deformer values, column maps, sign table, mesh matrices.
#pragma once
#include <cstddef>

#include "core/blend_kernel.h"
#include "core/blend_positions.h"
#include "core/blend_workspace.h"

namespace vorlane {

class BlendTables {
public:
    // Prepares the kernel's arguments for blending count points of source into target, in the
    // workspace's storage. The inputs must have passed the weights' size check.
    BlendTables(const BlendInputs& in, BlendWorkspace& workspace, const XSI::MATH::CVector3* source,
                XSI::MATH::CVector3* target, std::size_t count);
    const BlendKernelArgs& Args() const { return m_args; }

private:
    BlendKernelArgs m_args;
};

}  // namespace vorlane
