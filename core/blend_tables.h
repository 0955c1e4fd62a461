// The point-independent part of one evaluation's blend: deformer values, sign table, mesh matrices.
#pragma once
#include <cstddef>

#include "core/blend_kernel.h"
#include "core/blend_layout.h"
#include "core/blend_positions.h"
#include "core/blend_workspace.h"

namespace vorlane {

class BlendTables {
public:
    // Prepares the point loop's arguments for blending count points of source into target
    // with the layout, in the workspace's storage. The inputs must have passed the weights' check.
    // meshInverse: G_mesh⁻¹, inverted once for the evaluation by the caller.
    BlendTables(const BlendInputs& in, const XSI::MATH::CMatrix4& meshInverse, const BlendLayout& layout,
                BlendWorkspace& workspace, const XSI::MATH::CVector3* source,
                XSI::MATH::CVector3* target, std::size_t count);

    // The layout's strategy, or Straightforward when a motion or a mesh matrix is not finite, a
    // mesh matrix (or G_mesh⁻¹) is not affine, or one is so large that the fast arithmetic's
    // range check could not vouch for any point.
    BlendStrategy strategy() const { return m_strategy; }
    BlendKernelArgs& args() { return m_args; }

private:
    BlendStrategy m_strategy;
    BlendKernelArgs m_args;
};

}  // namespace vorlane
