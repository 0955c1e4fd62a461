#include "rig/linear_blend.h"
#include "cli/tool_error.h"

namespace vorlane {
namespace {

Mat4 NodeWorld(const std::vector<Mat4>& globals, int node) {
    return node < 0 || static_cast<size_t>(node) >= globals.size() ? Mat4{} : globals[static_cast<size_t>(node)];
}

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

std::vector<std::vector<Vec3>> LinearBlendPoints(const Model& model, const SkinBinding& binding,
                                                 const std::vector<Mat4>& globals) {
    std::vector<Mat4> motion(binding.deformers.size());
    for (size_t d = 0; d < binding.deformers.size(); ++d)
        motion[d] = Mul(InverseOrNan(binding.deformers[d].bindWorld), NodeWorld(globals, binding.deformers[d].node));
    std::vector<std::vector<Vec3>> result;
    for (const EnvelopeSpec& env : binding.envelopes) {
        const Mesh& mesh = model.meshes[static_cast<size_t>(env.mesh)];
        const Mat4 toLocal = InverseOrNan(NodeWorld(globals, mesh.node));
        const size_t n = env.deformers.size();
        std::vector<Vec3> points(mesh.points.size());
        for (size_t p = 0; p < points.size(); ++p) {
            const Vec3 world = Apply(mesh.points[p], env.meshStatic);
            Vec3 sum;
            double total = 0.0;
            for (size_t k = 0; k < n; ++k) {
                const double w = env.weights[p * n + k];
                if (w == 0.0) continue;
                sum = sum + w * Apply(world, motion[static_cast<size_t>(env.deformers[k])]);
                total += w;
            }
            points[p] = Apply(total > 0.0 ? (1.0 / total) * sum : world, toLocal);
        }
        result.push_back(std::move(points));
    }
    return result;
}

}  // namespace vorlane
