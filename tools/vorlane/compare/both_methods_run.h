// Deforming a model with both methods in one host scene: every skinned mesh twice, once on the
// host's linear envelope and once with VorlaneOp applied, keyed with the same animation, so
// that the two results of a frame come from one evaluation of the same poses. Points are
// those `deform` writes by default: welded, in world space.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "compare/method_comparison.h"
#include "rig/model.h"
#include "rig/welded_mesh.h"
#include "session/deform_session.h"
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

// Evaluates frames first..last of `animation` at `fps`, calling `progress(done, total)` after
// each frame. Throws ToolError when the model's skin is unusable, the run would not fit in
// memory, the plug-in cannot be loaded or applied, or the host's evaluation fails; Interrupted on SIGINT or SIGTERM while an
// InterruptGuard lives.
BothMethodsRun EvaluateBothMethods(const Model& model, const Animation& animation, double fps, int first, int last,
                                   const std::string& pluginPath, HostLogRelay& relay,
                                   const std::function<void(int, int)>& progress);

// The same for poses of one's own: `key` keys frames first..last of the session (whose binding
// has the model's deformers, in BindSkins order) before they are evaluated.
BothMethodsRun EvaluateBothMethods(const Model& model, int first, int last,
                                   const std::function<void(DeformSession&)>& key, const std::string& pluginPath,
                                   HostLogRelay& relay, const std::function<void(int, int)>& progress);

}  // namespace vorlane
