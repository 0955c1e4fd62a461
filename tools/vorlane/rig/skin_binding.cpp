#include "rig/skin_binding.h"
#include "rig/unresolved_bones.h"
#include <cmath>
#include <sstream>
#include "rig/pose.h"
#include "tool_error.h"

namespace vorlane {
namespace {

std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

bool SameMatrix(const Mat4& a, const Mat4& b) { return MaxAbsDifference(a, b) == 0.0; }

// Meshes that share a bone with the same bind pose share its deformer, as one rig would.
int FindOrAddDeformer(SkinBinding& binding, const std::string& name, int node, const Mat4& bindWorld) {
    for (size_t d = 0; d < binding.deformers.size(); ++d) {
        const DeformerSpec& existing = binding.deformers[d];
        if (existing.node == node && existing.name == name && SameMatrix(existing.bindWorld, bindWorld))
            return static_cast<int>(d);
    }
    binding.deformers.push_back({name, node, bindWorld});
    return static_cast<int>(binding.deformers.size() - 1);
}

// Every reference a mesh's skin makes must resolve, and every weight be usable, before the
// host is given any of it.
void CheckSkin(const Model& model, const Mesh& mesh) {
    const std::string where = model.path + ": mesh '" + mesh.name + "': ";
    for (size_t p = 0; p < mesh.points.size(); ++p)
        if (!IsFinite(mesh.points[p])) throw ToolError(where + "point " + std::to_string(p) + " is not finite");
    // Texture coordinates are written out as they are; normals only tell which corners share one.
    if (!mesh.uvs.empty() && mesh.uvs.size() != mesh.points.size())
        throw ToolError(where + std::to_string(mesh.uvs.size()) + " texture coordinates for " +
                        std::to_string(mesh.points.size()) + " points");
    if (!mesh.normals.empty() && mesh.normals.size() != mesh.points.size())
        throw ToolError(where + std::to_string(mesh.normals.size()) + " normals for " +
                        std::to_string(mesh.points.size()) + " points");
    for (size_t p = 0; p < mesh.uvs.size(); ++p)
        if (!std::isfinite(mesh.uvs[p].u) || !std::isfinite(mesh.uvs[p].v))
            throw ToolError(where + "the texture coordinate of point " + std::to_string(p) + " is not finite");
    for (const MeshBone& bone : mesh.bones) {
        // Names this bone (the first unresolved one), how many more there are and the way out.
        if (bone.node < 0 || static_cast<size_t>(bone.node) >= model.nodes.size()) RefuseUnresolvedBones(model);
        if (!IsFinite(bone.offset)) throw ToolError(where + "bone '" + bone.name + "' has a bind matrix that is not finite");
    }
    for (const Influence& inf : mesh.influences) {
        if (inf.bone < 0 || static_cast<size_t>(inf.bone) >= mesh.bones.size())
            throw ToolError(where + "a weight refers to bone " + std::to_string(inf.bone) + ", but the mesh has " +
                            std::to_string(mesh.bones.size()) + " bones");
        const std::string bone = "bone '" + mesh.bones[static_cast<size_t>(inf.bone)].name + "'";
        if (inf.point < 0 || static_cast<size_t>(inf.point) >= mesh.points.size())
            throw ToolError(where + bone + " weighs point " + std::to_string(inf.point) + ", but the mesh has " +
                            std::to_string(mesh.points.size()) + " points");
        if (!std::isfinite(inf.weight) || inf.weight < 0.0)
            throw ToolError(where + bone + " has weight " + Number(inf.weight) + " on point " +
                            std::to_string(inf.point) + " (weights must be finite and not negative)");
    }
}

EnvelopeSpec BindMesh(const Model& model, int meshIndex, const std::vector<Mat4>& rest, SkinBinding& binding) {
    const Mesh& mesh = model.meshes[static_cast<size_t>(meshIndex)];
    CheckSkin(model, mesh);
    EnvelopeSpec env;
    env.mesh = meshIndex;
    env.meshStatic = mesh.node < 0 ? Mat4{} : rest[static_cast<size_t>(mesh.node)];
    for (const MeshBone& bone : mesh.bones) {
        // The offset takes the mesh's bind-time local space to the bone's, so its inverse followed
        // by the mesh's placement is the bone's world transform at bind time.
        Mat4 bindWorld;
        try {
            bindWorld = Mul(InverseAffine(bone.offset), env.meshStatic);
        } catch (const ToolError&) {
            throw ToolError(model.path + ": mesh '" + mesh.name + "': the bind matrix of bone '" + bone.name +
                            "' cannot be inverted");
        }
        env.deformers.push_back(FindOrAddDeformer(binding, bone.name, bone.node, bindWorld));
    }

    const size_t points = mesh.points.size();
    size_t n = mesh.bones.size();
    std::vector<double> raw(points * n, 0.0);
    for (const Influence& inf : mesh.influences)
        raw[static_cast<size_t>(inf.point) * n + static_cast<size_t>(inf.bone)] += inf.weight;

    std::vector<double> sums(points, 0.0);
    for (size_t p = 0; p < points; ++p) {
        int count = 0;
        for (size_t b = 0; b < n; ++b) {
            sums[p] += raw[p * n + b];
            if (raw[p * n + b] > 0.0) ++count;
        }
        if (count > env.maxInfluences) env.maxInfluences = count;
        if (!(sums[p] > 0.0)) ++env.unweightedPoints;
    }
    if (env.unweightedPoints > 0) {
        // A point no bone weighs stays where the mesh puts it, so it follows the mesh's own node.
        env.deformers.push_back(FindOrAddDeformer(binding, mesh.name + "_unweighted", mesh.node, env.meshStatic));
        ++n;
    }

    env.weights.assign(points * n, 0.0);
    const size_t bones = mesh.bones.size();
    for (size_t p = 0; p < points; ++p) {
        if (!(sums[p] > 0.0)) {
            env.weights[p * n + n - 1] = 100.0;
            continue;
        }
        // Sources store fractions that sum to 1 only up to float rounding; exact percentages keep
        // the linear envelope from shrinking the mesh by that rounding.
        for (size_t b = 0; b < bones; ++b) env.weights[p * n + b] = 100.0 * raw[p * bones + b] / sums[p];
    }
    return env;
}

}  // namespace

SkinBinding BindSkins(const Model& model) {
    SkinBinding binding;
    binding.restGlobals = RestGlobals(model);
    for (size_t m = 0; m < model.meshes.size(); ++m)
        if (model.meshes[m].Skinned())
            binding.envelopes.push_back(BindMesh(model, static_cast<int>(m), binding.restGlobals, binding));
    if (binding.envelopes.empty()) throw ToolError(model.path + ": the model has no skinned mesh (no mesh has bones)");
    return binding;
}

}  // namespace vorlane
