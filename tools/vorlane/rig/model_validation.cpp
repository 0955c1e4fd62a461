/*
 * Walks the nodes, then the meshes, then the animations of a model and throws ToolError at the
 * first value that later code could not index or compute with. Nothing is altered or returned:
 * reaching the end is the result. The checks build their message prefix from the outside in (model
 * path, part, sub-part), so each error leads to one place in the source. CheckKeys is a template
 * shared by all three key tracks, and the Finite, Usable and Text overloads let it treat vectors
 * and quaternions alike.
 */
#include "rig/model_validation.h"
#include <cmath>
#include <sstream>
#include "tool_error.h"

namespace vorlane {
namespace {

// Default stream formatting keeps six significant digits, so 0.12345678 appears in a message as
// 0.123457.
std::string Text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
std::string Text(Vec3 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }
std::string Text(Quat q) {
    return "(w, x, y, z) = (" + Text(q.w) + ", " + Text(q.x) + ", " + Text(q.y) + ", " + Text(q.z) + ")";
}

bool Finite(Vec3 v) { return IsFinite(v); }
bool Finite(Quat q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }
bool Usable(Vec3 v) { return Finite(v); }
// The squared length is tested, so components that are tiny but not zero can be refused too:
// 1e-200 squared underflows to 0. Normalized would replace such a quaternion with the default one.
bool Usable(Quat q) { return Finite(q) && q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z > 0.0; }

// The sign is tested before the cast to unsigned. With a size of 0 no index passes.
bool InRange(long long index, size_t size) { return index >= 0 && static_cast<unsigned long long>(index) < size; }

void CheckNodes(const Model& model) {
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const Node& n = model.nodes[i];
        const std::string where = model.path + ": node '" + n.name + "': ";
        // Globals in pose.cpp fills world transforms in one forward pass and reads the parent's
        // entry, so the parent must have the smaller index. Node 3 may name -1, 0, 1 or 2; node 0
        // can only be a root. This also rules out cycles.
        if (n.parent < -1 || n.parent >= static_cast<long long>(i))
            throw ToolError(where + "its parent " + std::to_string(n.parent) + " does not come before it");
        if (!IsFinite(n.local)) throw ToolError(where + "its rest transform is not finite");
    }
}

void CheckMesh(const Model& model, const Mesh& mesh) {
    const std::string where = model.path + ": mesh '" + mesh.name + "': ";
    if (mesh.node != -1 && !InRange(mesh.node, model.nodes.size()))
        throw ToolError(where + "it is placed by node " + std::to_string(mesh.node) + ", but the model has " +
                        std::to_string(model.nodes.size()) + " nodes");
    // `used` never exceeds the number of indices, so the unsigned subtraction below cannot wrap.
    // With 8 indices and counts 4, 3, 3, `used` reaches 7 and the third face is refused because
    // only 1 index is left.
    size_t used = 0;
    for (std::int32_t count : mesh.faceCounts) {
        if (count < 0 || static_cast<size_t>(count) > mesh.faceIndices.size() - used)
            throw ToolError(where + "its faces need more point indices than it has");
        used += static_cast<size_t>(count);
    }
    if (used != mesh.faceIndices.size()) throw ToolError(where + "its faces leave point indices unused");
    for (std::int32_t index : mesh.faceIndices)
        if (!InRange(index, mesh.points.size()))
            throw ToolError(where + "a face uses point " + std::to_string(index) + " of " +
                            std::to_string(mesh.points.size()));
    for (const MeshBone& bone : mesh.bones) {
        const std::string at = where + "bone '" + bone.name + "': ";
        if (bone.node != -1 && !InRange(bone.node, model.nodes.size()))
            throw ToolError(at + "it names node " + std::to_string(bone.node) + ", but the model has " +
                            std::to_string(model.nodes.size()) + " nodes");
        if (!IsFinite(bone.offset)) throw ToolError(at + "its bind matrix is not finite");
        Mat4 inverse;
        try {
            // The inverse is computed only to learn whether it exists and is finite, then dropped.
            // The error is caught and thrown anew so that the message names the mesh and bone.
            inverse = InverseAffine(bone.offset);
        } catch (const ToolError&) {
            throw ToolError(at + "its bind matrix cannot be inverted");
        }
        if (!IsFinite(inverse)) throw ToolError(at + "the inverse of its bind matrix is not finite");
    }
}

template <typename Key>
void CheckKeys(const std::vector<Key>& keys, const char* kind, const std::string& where) {
    for (size_t k = 0; k < keys.size(); ++k) {
        const std::string key = where + kind + " key " + std::to_string(k);
        // The time is checked before the value, because the message about a bad value prints the
        // time.
        if (!std::isfinite(keys[k].ticks)) throw ToolError(key + " has a time that is not finite: " + Text(keys[k].ticks));
        // For vectors Usable equals Finite, so the "of length zero" wording can only arise for
        // rotation keys. A scaling key of zero is accepted.
        if (!Usable(keys[k].value))
            throw ToolError(key + " (at " + Text(keys[k].ticks) + " ticks) is " +
                            (Finite(keys[k].value) ? "of length zero: " : "not finite: ") + Text(keys[k].value));
    }
}

void CheckAnimation(const Model& model, const Animation& anim) {
    const std::string where = model.path + ": animation '" + anim.name + "': ";
    if (!std::isfinite(anim.durationTicks) || anim.durationTicks < 0.0)
        throw ToolError(where + "its duration is not usable: " + Text(anim.durationTicks) + " ticks");
    // Written as a negated comparison against zero, so zero and negative rates both fail. A rate
    // of 0 would turn every time into tick 0 when the animation is sampled.
    if (!std::isfinite(anim.ticksPerSecond) || !(anim.ticksPerSecond > 0.0))
        throw ToolError(where + "its rate is not usable: " + Text(anim.ticksPerSecond) + " ticks per second");
    for (const Channel& ch : anim.channels) {
        // Unlike a mesh or a bone, a channel may not use -1. The check must precede the next
        // statement, which looks up the node's name by this index.
        if (!InRange(ch.node, model.nodes.size()))
            throw ToolError(where + "a channel drives node " + std::to_string(ch.node) + ", but the model has " +
                            std::to_string(model.nodes.size()) + " nodes");
        const std::string node = where + "node '" + model.nodes[static_cast<size_t>(ch.node)].name + "': ";
        CheckKeys(ch.positions, "position", node);
        CheckKeys(ch.rotations, "rotation", node);
        CheckKeys(ch.scalings, "scaling", node);
    }
}

}  // namespace

void ValidateModel(const Model& model) {
    CheckNodes(model);
    for (const Mesh& mesh : model.meshes) CheckMesh(model, mesh);
    for (const Animation& anim : model.animations) CheckAnimation(model, anim);
}

}  // namespace vorlane
