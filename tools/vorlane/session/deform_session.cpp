/*
 * Takes one model through the simulated host: the constructor builds its scene, Key sets the
 * transforms for a range of frames, and Evaluate fetches the deformed points. The host is one
 * shared instance and a new session starts a new scene in it, so the references a session holds
 * belong to the scene it started. Host messages go through the relay after each risky step, which
 * also lets Evaluate turn a plug-in warning into an error.
 */
#include "session/deform_session.h"
#include "session/host_convert.h"
#include "session/plugin_host.h"
#include "simhost/host.h"
#include "tool_error.h"

namespace vorlane {

DeformSession::DeformSession(const Model& model, const std::vector<Method>& methods, const std::string& pluginPath,
                             HostLogRelay& relay)
    : DeformSession(model, BindSkins(model), methods, pluginPath, relay) {}

// The model and the relay are kept by reference and must outlive the session; the binding is
// owned.
DeformSession::DeformSession(const Model& model, SkinBinding binding, const std::vector<Method>& methods,
                             const std::string& pluginPath, HostLogRelay& relay)
    : m_model(model), m_binding(std::move(binding)), m_relay(relay) {
    if (methods.size() != 1 && methods.size() != m_binding.envelopes.size())
        throw ToolError("internal: one method per skinned mesh expected");
    simhost::Host& host = simhost::Host::Get();
    host.NewScene();
    // Must follow NewScene, since the relay takes the log's end at this moment as its starting
    // point.
    m_relay.Reset();
    try {
        LoadVorlanePlugin(pluginPath);
    } catch (const ToolError&) {
        // Shows what the host logged before the error leaves, so the user sees the messages that
        // led to it.
        m_relay.Flush();
        throw;
    }
    m_relay.Flush();
    m_scene = BuildHostScene(model, m_binding);
    for (size_t e = 0; e < m_scene.envelopes.size(); ++e) {
        // A single method serves every envelope through index 0; otherwise envelope e reads its
        // own entry. Envelopes with another method keep the host's plain envelope.
        if (methods[methods.size() == 1 ? 0 : e] != Method::Dqs) continue;
        try {
            ApplyVorlane(m_scene.envelopes[e]);
        } catch (const ToolError&) {
            m_relay.Flush();
            throw;
        }
        m_relay.Flush();
    }
}

void DeformSession::Key(RunPoses poses, std::vector<size_t> poseMesh) {
    if (poseMesh.empty())
        for (size_t e = 0; e < m_binding.envelopes.size(); ++e) poseMesh.push_back(e);
    if (poseMesh.size() != m_binding.envelopes.size()) throw ToolError("internal: one pose mesh per skinned mesh expected");
    // Every frame is checked before anything is keyed, so a pose that does not fit leaves the
    // earlier keys and poses as they were.
    for (int f = poses.First(); f <= poses.Last(); ++f) {
        const BoundPose& pose = poses.At(f);
        if (pose.deformerWorlds.size() != m_binding.deformers.size())
            throw ToolError("internal: one transform per deformer expected");
        for (size_t m : poseMesh)
            if (m >= pose.meshWorlds.size()) throw ToolError("internal: a skinned mesh has no transform in the pose");
    }
    vorlane::KeyPoses(m_scene, poses, poseMesh);
    // Stored only after keying has read them, so MeshWorld answers from the same poses the host
    // was given.
    m_poses = std::move(poses);
    m_poseMesh = std::move(poseMesh);
}

const Mat4& DeformSession::MeshWorld(int frame, size_t e) const {
    // Before the first Key the mesh list is empty, so any e is refused here.
    if (frame < m_poses.First() || frame > m_poses.Last() || e >= m_poseMesh.size())
        throw ToolError("internal: frame " + std::to_string(frame) + " was not keyed");
    return m_poses.At(frame).meshWorlds[m_poseMesh[e]];
}

std::vector<std::vector<Vec3>> DeformSession::Evaluate(int frame) {
    simhost::Host& host = simhost::Host::Get();
    std::vector<std::vector<Vec3>> result;
    for (size_t e = 0; e < m_scene.meshObjects.size(); ++e) {
        const Mesh& mesh = m_model.meshes[static_cast<size_t>(m_binding.envelopes[e].mesh)];
        const std::string where = "mesh '" + mesh.name + "' at frame " + std::to_string(frame);
        const XSI::CStatus status = host.Evaluate(m_scene.meshObjects[e], frame);
        // Flushing comes before the status check so that messages show even on failure, and before
        // TakeWarning, which only knows of warnings already flushed.
        m_relay.Flush();
        if (!status.Succeeded())
            throw ToolError("the host's evaluation of " + where + " failed: " + status.GetDescription().GetAsciiString());
        const std::string warning = m_relay.TakeWarning();
        if (!warning.empty()) throw ToolError("the host's evaluation of " + where + " is not usable: " + warning);
        result.push_back(FromHostPoints(host.Positions(m_scene.meshObjects[e])));
        if (result.back().size() != mesh.points.size())
            throw ToolError("the host gave " + std::to_string(result.back().size()) + " points for " + where +
                            ", which has " + std::to_string(mesh.points.size()));
        // One NaN or infinite coordinate rejects the whole frame, so callers never receive a
        // partial result.
        for (size_t p = 0; p < result.back().size(); ++p)
            if (!IsFinite(result.back()[p]))
                throw ToolError("point " + std::to_string(p) + " of " + where + " is not finite after deformation");
    }
    return result;
}

}  // namespace vorlane
