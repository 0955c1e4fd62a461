// The range-of-motion run's page, DIR/index.html: compare's viewer playing every pose, a table
// per joint whose rows go to its worst pose, each joint's picture, and every pose's numbers.
#pragma once
#include <string>
#include <vector>
#include "compare/compare_page.h"
#include "rom/rom_poses.h"
#include "rom/rom_summary.h"

namespace vorlane {

// `page` holds the animations (WritePageAnimations) and the run's warnings; its labels,
// markers and title are set here. `pictures` holds one file name per joint. Throws ToolError.
void WriteRomPage(const std::vector<RomJoint>& joints, const std::vector<RomPose>& poses,
                  const std::vector<RomJointSummary>& summary, const std::vector<std::string>& pictures,
                  const std::vector<ComparedMesh>& meshes, const MethodComparison& c, ComparePage page,
                  const StagedOutput& out);

}  // namespace vorlane
