// The poses of a range-of-motion run: from the bind pose, one joint turned about one of its
// axes by one angle, the joints below it carried along, every other deformer at its bind pose.
#pragma once
#include <vector>
#include "rig/run_poses.h"
#include "rom/rom_joints.h"

namespace vorlane {

struct RomPose {
    int joint = 0;  // index into the joints
    RomMotion motion = RomMotion::Twist;
    double degrees = 0.0;  // turned by the right-hand rule about the motion's axis
};

// Joint after joint, twist then the two bends, each through `angles` in their order: one pose
// per frame of the run.
std::vector<RomPose> RomPoses(const std::vector<RomJoint>& joints, const std::vector<double>& angles);

// The world transform of every deformer of `binding` in `pose`: its bind pose, turned about
// the line through the joint along the motion's axis when its node is the joint or below it.
std::vector<Mat4> PosedDeformers(const Model& model, const SkinBinding& binding, const std::vector<RomJoint>& joints,
                                 const RomPose& pose);

// The run's frames 0, 1, ...: pose k's deformers, every skinned mesh at its bind pose.
RunPoses RomRunPoses(const Model& model, const SkinBinding& binding, const std::vector<RomJoint>& joints,
                     const std::vector<RomPose>& poses);

}  // namespace vorlane
