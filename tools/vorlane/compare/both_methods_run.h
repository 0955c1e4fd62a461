// Deforming a model with both methods in one host scene: every skinned mesh twice, once on the
// host's linear envelope and once with VorlaneOp applied, keyed with the same poses, so
// that the two results of a frame come from one evaluation of the same poses. Points are
// those `deform` writes by default: welded, in world space.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "compare/method_comparison.h"
#include "rig/model.h"
#include "rig/run_poses.h"
#include "rig/skin_binding.h"
#include "rig/welded_mesh.h"
#include "session/host_log_relay.h"

namespace vorlane {

struct BothMethodsRun {
    std::vector<int> meshes;                   // indices into Model::meshes of the skinned meshes
    std::vector<WeldedMesh> surfaces;          // per skinned mesh
    std::vector<std::vector<Vec3>> bindPoints; // per skinned mesh, its surface's, in world space at the bind pose
    std::vector<int> frames;
    std::vector<FramePoints> lbs, dqs;         // per frame, every skinned mesh's surface in world space
    size_t deformers = 0, sourcePoints = 0;
};

// The surfaces of a run of `frames` frames of the model with `binding` (BindSkins(model)'s, bound
// once by the caller): welded, with their bind points. Throws ToolError when the run would not
// fit in memory, before any frame is posed.
BothMethodsRun PrepareBothMethods(const Model& model, const SkinBinding& binding, size_t frames);

// Evaluates the frames of `poses` (made for `binding`, which has the model's deformers in
// BindSkins order) into `run`, as PrepareBothMethods made it, calling `progress(done, total)`
// after each frame. Throws ToolError when the plug-in cannot be loaded or applied or the host's
// evaluation fails; Interrupted on SIGINT or SIGTERM while an InterruptGuard lives.
void EvaluateBothMethods(BothMethodsRun& run, const Model& model, const SkinBinding& binding, RunPoses poses,
                         const std::string& pluginPath, HostLogRelay& relay,
                         const std::function<void(int, int)>& progress);

}  // namespace vorlane
