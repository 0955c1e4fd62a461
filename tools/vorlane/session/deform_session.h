// One model in the simulated host with the plug-in loaded and applied: keys poses, evaluates
// frames and hands back the deformed points of every skinned mesh.
#pragma once
#include <string>
#include <vector>
#include "cli/arguments.h"
#include "session/host_log_relay.h"
#include "session/host_scene.h"
#include "rig/model.h"
#include "rig/run_poses.h"
#include "rig/skin_binding.h"

namespace vorlane {

class DeformSession {
public:
    // Starts a new host scene, loads the plug-in at `pluginPath`, builds the model's scene and,
    // for each skinned mesh whose method is Dqs, runs "VorlaneOp_Apply" on its envelope.
    // `methods` holds one method per skinned mesh, or one for all. Throws ToolError.
    DeformSession(const Model& model, const std::vector<Method>& methods, const std::string& pluginPath,
                  HostLogRelay& relay);
    // The same with the model's skins bound already (BindSkins), so a run binds them once.
    DeformSession(const Model& model, SkinBinding binding, const std::vector<Method>& methods,
                  const std::string& pluginPath, HostLogRelay& relay);

    // Keys the frames of `poses`, made for this binding's deformers: deformer d at each pose's
    // deformerWorlds[d], skinned mesh e at its meshWorlds[poseMesh[e]] (meshWorlds[e] when
    // `poseMesh` is empty), so that copies of a mesh can share its world. Keeps the poses.
    // Throws ToolError when a pose does not fit the binding.
    void Key(RunPoses poses, std::vector<size_t> poseMesh = {});
    // The poses keyed last.
    const RunPoses& Poses() const { return m_poses; }

    // The world transform of skinned mesh `e` at `frame` as keyed: it takes the mesh's local
    // points (Evaluate's) to the scene's world space.
    const Mat4& MeshWorld(int frame, size_t e) const;

    // Points of every skinned mesh at `frame`, in the mesh's local space, in the source's order.
    // Throws ToolError if the host's evaluation fails or gives a point that is not finite.
    std::vector<std::vector<Vec3>> Evaluate(int frame);

    const SkinBinding& Binding() const { return m_binding; }
    const HostScene& Scene() const { return m_scene; }

private:
    const Model& m_model;
    SkinBinding m_binding;
    HostScene m_scene;
    HostLogRelay& m_relay;
    RunPoses m_poses;
    std::vector<size_t> m_poseMesh;  // per skinned mesh, its index in the poses' meshWorlds
};

}  // namespace vorlane
