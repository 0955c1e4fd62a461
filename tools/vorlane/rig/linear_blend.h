// The linear blend of a binding's skinned meshes, worked out by the tool itself from one pose:
// each point moved by the weighted sum of its deformers' motions. It never flips, so where its
// points jump, the animation itself does.
#pragma once
#include <vector>
#include "rig/bound_pose.h"
#include "rig/model.h"
#include "rig/skin_binding.h"

namespace vorlane {

class LinearBlend {
public:
    // Keeps a reference to the binding; it must outlive the blend.
    LinearBlend(const Model& model, const SkinBinding& binding);
    // Points of every envelope's mesh, in the mesh's local space at that pose (as the host gives
    // them), for `pose`, made for the binding. Throws ToolError when the pose does not fit it.
    std::vector<std::vector<Vec3>> Points(const BoundPose& pose) const;

private:
    struct Term {
        int deformer;
        double weight;  // a fraction of the point's total
    };
    const SkinBinding& m_binding;
    std::vector<Mat4> m_inverseBind;             // per deformer
    std::vector<std::vector<Vec3>> m_restWorld;  // per envelope, its points in the bind-time world
    std::vector<std::vector<Term>> m_terms;      // per envelope, point after point
    std::vector<std::vector<size_t>> m_firstTerm;  // per envelope, each point's first term, and the end
};

}  // namespace vorlane
