// One model in the simulated host with the plug-in loaded and applied: keys poses, evaluates
// frames and hands back the deformed points of every skinned mesh.
#pragma once
#include <string>
#include <vector>
#include "cli/arguments.h"
#include "session/host_log_relay.h"
#include "session/host_scene.h"
#include "rig/model.h"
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

    void KeyAnimation(const Animation& animation, double fps, int first, int last);
    // Frames first, first + 1, ... with the deformers' world transforms given per frame (in
    // Binding().deformers order) and the meshes at their bind pose.
    void KeyPoses(int first, const std::vector<std::vector<Mat4>>& deformerWorlds);

    // The world transform of skinned mesh `e` at `frame` as keyed by KeyAnimation (or KeyPoses):
    // it takes the mesh's local points (Evaluate's) to the scene's world space.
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
    int m_firstKeyed = 0;
    std::vector<std::vector<Mat4>> m_meshWorlds;  // frame by frame from m_firstKeyed, mesh by mesh
};

}  // namespace vorlane
