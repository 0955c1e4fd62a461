/*
 * Compares each deformer's world transform with its bind pose frame by frame and lists those whose
 * relative motion fails the rigidity test.
 */
#include "rig/scaled_deformers.h"
#include <cmath>
#include "tool_error.h"

namespace vorlane {

bool IsRigid(const Mat4& m, double tolerance) {
    for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j) {
            double dot = 0.0;
            for (int k = 0; k < 3; ++k) dot += m.m[i][k] * m.m[j][k];
            // A row scaled by 1.01 gives 1.0201 against itself and fails; the negated <= makes a
            // NaN fail too.
            if (!(std::fabs(dot - (i == j ? 1.0 : 0.0)) <= tolerance)) return false;
        }
    return true;
}

std::vector<int> ScaledDeformers(const SkinBinding& binding, const RunPoses& poses) {
    std::vector<Mat4> inverseBind(binding.deformers.size());
    std::vector<bool> judged(binding.deformers.size(), false), scaled(binding.deformers.size(), false);
    for (size_t d = 0; d < binding.deformers.size(); ++d) {
        try {
            inverseBind[d] = InverseAffine(binding.deformers[d].bindWorld);
            // Set only once the inverse succeeds, so a deformer with a singular bind matrix, or
            // one without a node, is never listed.
            judged[d] = binding.deformers[d].node >= 0;
        } catch (const ToolError&) {
        }
    }
    for (int f = poses.First(); f <= poses.Last(); ++f) {
        const std::vector<Mat4>& worlds = poses.At(f).deformerWorlds;
        if (worlds.size() != binding.deformers.size()) throw ToolError("internal: one transform per deformer expected");
        // One failing frame is enough, so later ones skip the product.
        for (size_t d = 0; d < worlds.size(); ++d)
            if (judged[d] && !scaled[d] && !IsRigid(Mul(inverseBind[d], worlds[d]))) scaled[d] = true;
    }
    std::vector<int> list;
    for (size_t d = 0; d < scaled.size(); ++d)
        if (scaled[d]) list.push_back(static_cast<int>(d));
    return list;
}

}  // namespace vorlane
