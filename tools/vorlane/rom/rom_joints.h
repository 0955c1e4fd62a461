// The joints a range-of-motion run poses: the nodes that drive a bone, each with its place at
// the bind pose and the three axes it turns about there, in world space.
#pragma once
#include <string>
#include <vector>
#include "rig/model.h"
#include "rig/skin_binding.h"

namespace vorlane {

// Twist turns about the bone's own axis; the bends about the two axes across it.
enum class RomMotion { Twist, BendFirst, BendSecond };

struct RomJoint {
    std::string name;
    int node = -1;          // index into Model::nodes
    int parentJoint = -1;   // index into the joints of the nearest joint above it; -1: none
    Vec3 position;          // at the bind pose, in world space
    Vec3 axes[3];           // unit axes of twist, first and second bend, at right angles
    char bendAxisNames[2] = {'x', 'y'};  // the world axis each bend axis is nearest to
};

// One joint per node that some mesh's bone names, in the model's node order. The twist axis
// points from the joint to its child joints (the mean of their places); a leaf, or a joint
// whose children sit on it, takes the axis of its parent's bone, which ends in it (or, if it
// sits on its parent, its parent's twist axis); a joint with none of these takes its own
// bind-pose x axis. The bend axes are the world axes least along the twist, made square to it. Throws
// ToolError when no bone names a node.
std::vector<RomJoint> FindRomJoints(const Model& model, const SkinBinding& binding);

// "twist", "bend_x", ... as the CSV and the page name the motion of `joint`.
std::string RomMotionName(const RomJoint& joint, RomMotion motion);

}  // namespace vorlane
