/*
 * Expands joints and angles into a flat list of poses, then gives each pose a transform for every
 * deformer. RomRunPoses keeps the list's order and starts at frame 0, so pose k is frame k. Each
 * pose starts afresh from the bind transforms, so turns do not add up between frames.
 */
#include "rom/rom_poses.h"
#include <cmath>

namespace vorlane {
namespace {

bool AtOrBelow(const Model& model, int node, int joint) {
    for (int n = node; n >= 0; n = model.nodes[static_cast<size_t>(n)].parent)
        if (n == joint) return true;
    return false;
}

}  // namespace

std::vector<RomPose> RomPoses(const std::vector<RomJoint>& joints, const std::vector<double>& angles) {
    std::vector<RomPose> poses;
    // With 2 angles, joint 1's first bend at the second angle is pose 1*6 + 1*2 + 1 = 9.
    for (size_t j = 0; j < joints.size(); ++j)
        for (RomMotion m : {RomMotion::Twist, RomMotion::BendFirst, RomMotion::BendSecond})
            for (double a : angles) poses.push_back({static_cast<int>(j), m, a});
    return poses;
}

std::vector<Mat4> PosedDeformers(const Model& model, const SkinBinding& binding, const std::vector<RomJoint>& joints,
                                 const RomPose& pose) {
    const RomJoint& joint = joints[static_cast<size_t>(pose.joint)];
    const Vec3 axis = joint.axes[static_cast<int>(pose.motion)], p = joint.position;
    const double radians = pose.degrees * (std::acos(-1.0) / 180.0);
    // Row vectors: to the joint, turned, back.
    const Mat4 turn = Mul(Mul(Translation(-p.x, -p.y, -p.z),
                              FromScaleRotationTranslation({1, 1, 1}, AxisAngle(axis.x, axis.y, axis.z, radians), {})),
                          Translation(p.x, p.y, p.z));
    std::vector<Mat4> worlds;
    // Row vectors put the turn on the right, so it acts in world space after the bind transform.
    for (const DeformerSpec& d : binding.deformers)
        worlds.push_back(AtOrBelow(model, d.node, joint.node) ? Mul(d.bindWorld, turn) : d.bindWorld);
    return worlds;
}

RunPoses RomRunPoses(const Model& model, const SkinBinding& binding, const std::vector<RomJoint>& joints,
                     const std::vector<RomPose>& poses) {
    std::vector<Mat4> bind;
    // The meshes stay put, so every pose gets this same list.
    for (const EnvelopeSpec& env : binding.envelopes) bind.push_back(env.meshStatic);
    std::vector<BoundPose> posed;
    for (const RomPose& pose : poses) posed.push_back({PosedDeformers(model, binding, joints, pose), bind});
    return RunPoses(0, std::move(posed));
}

}  // namespace vorlane
