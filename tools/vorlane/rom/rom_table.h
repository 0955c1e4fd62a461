// A range-of-motion run as a table: rom.csv for a spreadsheet or a script, and the lines
// printed for the user.
#pragma once
#include <string>
#include <vector>
#include "compare/method_comparison.h"
#include "rom/rom_poses.h"
#include "rom/rom_summary.h"

namespace vorlane {

// Header "joint,motion,angle_deg,largest_distance,largest_distance_fraction,volume_lbs,
// volume_dqs", then one row per pose in run order: the largest distance between the methods
// over every mesh, as a fraction of the model's size too, and the volume of the closed meshes
// together as a ratio to the bind pose (empty when no mesh is closed), for the linear envelope
// and for VorlaneOp. Numbers read back as the same doubles.
std::string RomCsv(const std::vector<RomJoint>& joints, const std::vector<RomPose>& poses, const MethodComparison& c);

// "twist 180°", as pictures and lines name a pose.
std::string PoseText(const std::vector<RomJoint>& joints, const RomPose& pose);

// One line per joint: the pose where the methods differ most ("agree" when even that stays
// below the comparison's agreement) and by how much, and the least volume each method keeps,
// with its pose.
std::string RomTableText(const std::vector<RomJoint>& joints, const std::vector<RomPose>& poses,
                         const std::vector<RomJointSummary>& summary, const MethodComparison& c);

}  // namespace vorlane
