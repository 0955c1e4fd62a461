#include "rom/rom_joints.h"
#include <algorithm>
#include <cmath>
#include <map>
#include "tool_error.h"

namespace vorlane {
namespace {

// Directions shorter than this, relative to the rig's extent, point nowhere in particular.
constexpr double kShortestAxis = 1e-9;

bool Unit(Vec3 v, double scale, Vec3& out) {
    const double len = Length(v);
    if (!(len > kShortestAxis * scale)) return false;
    out = (1.0 / len) * v;
    return true;
}

Vec3 Row(const Mat4& m, int r) { return {m.m[r][0], m.m[r][1], m.m[r][2]}; }

// Bend axes from the world axes, the one least along the twist first, each made square to the
// axes before it, so that a bone along y bends about x and z.
void SetBendAxes(RomJoint& j) {
    const Vec3 world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    int order[3] = {0, 1, 2};
    const Vec3 t = j.axes[0];
    std::stable_sort(order, order + 3, [&](int a, int b) { return std::fabs(Dot(world[a], t)) < std::fabs(Dot(world[b], t)); });
    for (int k = 0; k < 2; ++k) {
        Vec3 v = world[order[k]];
        for (int prev = 0; prev <= k; ++prev) v = v - Dot(v, j.axes[prev]) * j.axes[prev];
        j.axes[k + 1] = (1.0 / Length(v)) * v;
        j.bendAxisNames[k] = "xyz"[order[k]];
    }
}

}  // namespace

std::vector<RomJoint> FindRomJoints(const Model& model, const SkinBinding& binding) {
    // Each bone's bind pose is its deformer's; the first bone to name a node gives the joint's.
    std::map<int, Mat4> bindOf;
    std::map<int, std::string> nameOf;
    for (const EnvelopeSpec& env : binding.envelopes) {
        const Mesh& mesh = model.meshes[static_cast<size_t>(env.mesh)];
        for (size_t b = 0; b < mesh.bones.size(); ++b) {
            const int node = mesh.bones[b].node;
            if (node < 0 || bindOf.count(node) > 0) continue;
            bindOf[node] = binding.deformers[static_cast<size_t>(env.deformers[b])].bindWorld;
            nameOf[node] = mesh.bones[b].name;
        }
    }
    if (bindOf.empty()) throw ToolError(model.path + ": no bone of the model names a node, so there is no joint to pose");

    std::vector<RomJoint> joints;
    std::map<int, int> jointOf;  // node -> index into joints
    for (const auto& [node, bind] : bindOf) {  // ascending nodes: parents before their children
        RomJoint j;
        j.name = nameOf[node];
        j.node = node;
        j.position = Row(bind, 3);
        for (int up = model.nodes[static_cast<size_t>(node)].parent; up >= 0 && j.parentJoint < 0;
             up = model.nodes[static_cast<size_t>(up)].parent)
            if (jointOf.count(up) > 0) j.parentJoint = jointOf[up];
        jointOf[node] = static_cast<int>(joints.size());
        joints.push_back(j);
    }

    double scale = 0.0;
    for (const RomJoint& a : joints)
        for (const RomJoint& b : joints) scale = std::max(scale, Length(a.position - b.position));
    if (!(scale > 0.0)) scale = 1.0;

    std::vector<Vec3> childSum(joints.size());
    std::vector<int> children(joints.size(), 0);
    for (const RomJoint& j : joints)
        if (j.parentJoint >= 0) {
            childSum[static_cast<size_t>(j.parentJoint)] = childSum[static_cast<size_t>(j.parentJoint)] + j.position;
            ++children[static_cast<size_t>(j.parentJoint)];
        }
    for (size_t i = 0; i < joints.size(); ++i) {
        RomJoint& j = joints[i];
        const RomJoint* parent = j.parentJoint >= 0 ? &joints[static_cast<size_t>(j.parentJoint)] : nullptr;
        bool found = children[i] > 0 && Unit((1.0 / children[i]) * childSum[i] - j.position, scale, j.axes[0]);
        // A leaf turns about the bone that ends in it: from its parent to it.
        if (!found && parent != nullptr) found = Unit(j.position - parent->position, scale, j.axes[0]);
        if (!found && parent != nullptr) j.axes[0] = parent->axes[0], found = true;
        if (!found) found = Unit(Row(bindOf[j.node], 0), 1.0, j.axes[0]);
        if (!found) j.axes[0] = {1, 0, 0};
        SetBendAxes(j);
    }
    return joints;
}

std::string RomMotionName(const RomJoint& joint, RomMotion motion) {
    switch (motion) {
        case RomMotion::Twist: return "twist";
        case RomMotion::BendFirst: return std::string("bend_") + joint.bendAxisNames[0];
        case RomMotion::BendSecond: return std::string("bend_") + joint.bendAxisNames[1];
    }
    return "";
}

}  // namespace vorlane
