/*
 * Computes the points of skinned meshes by linear blending. The constructor prepares what no pose
 * changes: inverse bind matrices, rest points in world space and normalised weights. Points then
 * combines these with one pose, and gives each mesh's points in its local space.
 */
#include "rig/linear_blend.h"
#include "tool_error.h"

namespace vorlane {
namespace {

// An inverse that does not exist gives points that are not finite, which no jump check counts.
Mat4 InverseOrNan(const Mat4& m) {
    try {
        return InverseAffine(m);
    } catch (const ToolError&) {
        Mat4 nan;
        for (auto& row : nan.m)
            for (double& v : row) v = NAN;
        return nan;
    }
}

}  // namespace

LinearBlend::LinearBlend(const Model& model, const SkinBinding& binding) : m_binding(binding) {
    for (const DeformerSpec& d : binding.deformers) m_inverseBind.push_back(InverseOrNan(d.bindWorld));
    for (const EnvelopeSpec& env : binding.envelopes) {
        const Mesh& mesh = model.meshes[static_cast<size_t>(env.mesh)];
        const size_t n = env.deformers.size();
        std::vector<Vec3> world;
        std::vector<Term> terms;
        std::vector<size_t> first;
        for (size_t p = 0; p < mesh.points.size(); ++p) {
            world.push_back(Apply(mesh.points[p], env.meshStatic));
            first.push_back(terms.size());
            double total = 0.0;
            for (size_t k = 0; k < n; ++k) total += env.weights[p * n + k];
            // Weights 1, 0, 3 become terms of 0.25 and 0.75. Dropping zeros also keeps a deformer
            // whose bind has no inverse from spoiling points it does not move, as 0 times NaN is
            // NaN.
            for (size_t k = 0; k < n; ++k)
                if (env.weights[p * n + k] != 0.0 && total > 0.0)
                    terms.push_back({env.deformers[k], env.weights[p * n + k] / total});
        }
        // Closes the last point's range: points with 2, 0 and 1 terms give 0, 2, 2, 3.
        first.push_back(terms.size());
        m_restWorld.push_back(std::move(world));
        m_terms.push_back(std::move(terms));
        m_firstTerm.push_back(std::move(first));
    }
}

std::vector<std::vector<Vec3>> LinearBlend::Points(const BoundPose& pose) const {
    if (pose.deformerWorlds.size() != m_binding.deformers.size() || pose.meshWorlds.size() != m_binding.envelopes.size())
        throw ToolError("internal: the pose is not of the linear blend's binding");
    std::vector<Mat4> motion(m_binding.deformers.size());
    // Takes a rest point into the deformer's bind space, then out to where the pose puts it.
    for (size_t d = 0; d < motion.size(); ++d) motion[d] = Mul(m_inverseBind[d], pose.deformerWorlds[d]);
    std::vector<std::vector<Vec3>> result;
    for (size_t e = 0; e < m_binding.envelopes.size(); ++e) {
        const Mat4 toLocal = InverseOrNan(pose.meshWorlds[e]);
        const std::vector<Vec3>& world = m_restWorld[e];
        std::vector<Vec3> points(world.size());
        for (size_t p = 0; p < points.size(); ++p) {
            Vec3 sum;
            const size_t begin = m_firstTerm[e][p], end = m_firstTerm[e][p + 1];
            for (size_t t = begin; t < end; ++t)
                sum = sum + m_terms[e][t].weight * Apply(world[p], motion[static_cast<size_t>(m_terms[e][t].deformer)]);
            // A point without terms keeps its rest place in the world; its empty sum would put it
            // at the origin.
            points[p] = Apply(begin == end ? world[p] : sum, toLocal);
        }
        result.push_back(std::move(points));
    }
    return result;
}

}  // namespace vorlane
