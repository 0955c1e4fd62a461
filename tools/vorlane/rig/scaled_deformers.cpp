/*
 * Inverts each deformer's bind pose once, then steps through the inclusive frame range and tests
 * each deformer's motion until it is first found not rigid. The world transforms are evaluated
 * once per frame and shared by all deformers.
 */
#include "rig/scaled_deformers.h"
#include <cmath>
#include "tool_error.h"
#include "rig/pose.h"

namespace vorlane {

// Compares the products of the rows with the identity; they are symmetric, so j starts at i. A
// scaling of 1.001 gives 1.002001 on the diagonal, beyond 1e-3. The negated comparison makes NaN
// count as not rigid.
bool IsRigid(const Mat4& m, double tolerance) {
    for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j) {
            double dot = 0.0;
            for (int k = 0; k < 3; ++k) dot += m.m[i][k] * m.m[j][k];
            if (!(std::fabs(dot - (i == j ? 1.0 : 0.0)) <= tolerance)) return false;
        }
    return true;
}

std::vector<int> ScaledDeformers(const Model& model, const SkinBinding& binding, const Animation& animation,
                                 double fps, int first, int last) {
    std::vector<Mat4> inverseBind(binding.deformers.size());
    std::vector<bool> judged(binding.deformers.size(), false), scaled(binding.deformers.size(), false);
    for (size_t d = 0; d < binding.deformers.size(); ++d) {
        try {
            inverseBind[d] = InverseAffine(binding.deformers[d].bindWorld);
            // Set only after the inversion succeeded, so a deformer with a singular bind pose or
            // no node is skipped below.
            judged[d] = binding.deformers[d].node >= 0;
        } catch (const ToolError&) {
        }
    }
    for (int f = first; f <= last; ++f) {
        const std::vector<Mat4> globals = AnimatedGlobals(model, animation, f / fps);
        for (size_t d = 0; d < binding.deformers.size(); ++d)
            if (judged[d] && !scaled[d] &&
                !IsRigid(Mul(inverseBind[d], globals[static_cast<size_t>(binding.deformers[d].node)])))
                scaled[d] = true;
    }
    std::vector<int> list;
    for (size_t d = 0; d < scaled.size(); ++d)
        if (scaled[d]) list.push_back(static_cast<int>(d));
    return list;
}

}  // namespace vorlane
