/*
 * Finds bones whose node index lies outside the model's node list and offers two ways to deal with
 * them: refuse the model, or append root nodes that hold the bones at their bind pose. The second
 * rewrites the bones' indices, so afterwards the list of unresolved bones is empty.
 */
#include "rig/unresolved_bones.h"
#include "tool_error.h"
#include "rig/pose.h"

namespace vorlane {
namespace {

bool Resolved(const Model& model, const MeshBone& bone) {
    return bone.node >= 0 && static_cast<size_t>(bone.node) < model.nodes.size();
}

}  // namespace

std::vector<UnresolvedBone> UnresolvedBones(const Model& model) {
    std::vector<UnresolvedBone> list;
    for (const Mesh& mesh : model.meshes)
        for (const MeshBone& bone : mesh.bones)
            if (!Resolved(model, bone)) list.push_back({mesh.name, bone.name});
    return list;
}

void RefuseUnresolvedBones(const Model& model) {
    const std::vector<UnresolvedBone> unresolved = UnresolvedBones(model);
    if (unresolved.empty()) return;
    const UnresolvedBone& b = unresolved.front();
    // The list is not empty here, so this cannot wrap.
    const size_t more = unresolved.size() - 1;
    throw ToolError(model.path + ": mesh '" + b.mesh + "': bone '" + b.bone + "' names no node of the model" +
                    (more ? " (and " + std::to_string(more) + " more bone" + (more == 1 ? "" : "s") + ")" : std::string()) +
                    "; --unresolved-bones rest holds such bones at their bind pose");
}

int HoldUnresolvedBonesAtBind(Model& model) {
    const std::vector<Mat4> rest = RestGlobals(model);
    // The node count is fixed before any node is added. Tested against the growing list, a bone
    // naming node 10 of a 10-node model would seem resolved after the first addition and follow
    // another bone's node. `rest` also covers only these nodes.
    const size_t original = model.nodes.size();
    int count = 0;
    for (Mesh& mesh : model.meshes)
        for (MeshBone& bone : mesh.bones) {
            if (bone.node >= 0 && static_cast<size_t>(bone.node) < original) continue;
            const Mat4 meshWorld = mesh.node >= 0 && static_cast<size_t>(mesh.node) < original
                                       ? rest[static_cast<size_t>(mesh.node)] : Mat4{};
            Mat4 bindWorld;
            try {
                // The same product as in BindMesh, so the new node's rest transform equals the
                // deformer's bind pose.
                bindWorld = Mul(InverseAffine(bone.offset), meshWorld);
            } catch (const ToolError&) {
            }
            // Meshes that share a bone at the same bind pose share its node, and so its deformer.
            int node = -1;
            // Only added nodes are searched, so an original node that happens to share the name is
            // not taken.
            for (size_t n = original; n < model.nodes.size(); ++n)
                if (model.nodes[n].name == bone.name && MaxAbsDifference(model.nodes[n].local, bindWorld) == 0.0)
                    node = static_cast<int>(n);
            if (node < 0) {
                // Parent -1 makes the local matrix the world matrix and keeps parents before
                // children.
                model.nodes.push_back({bone.name, -1, bindWorld});
                node = static_cast<int>(model.nodes.size() - 1);
            }
            bone.node = node;
            // Counts bones, not nodes: two meshes sharing one added node count as 2.
            ++count;
        }
    return count;
}

}  // namespace vorlane
