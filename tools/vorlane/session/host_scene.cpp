/*
 * Builds the host's objects from a model and its binding, then keys them over a run of frames.
 * Deformers are added first, because each envelope refers to them by index. The reference lists in
 * HostScene keep the binding's order, and KeyPoses relies on that to match transforms to objects.
 */
#include "session/host_scene.h"
#include <set>
#include "session/host_convert.h"
#include "simhost/host.h"

namespace vorlane {
namespace {

class UniqueNames {
public:
    // Cleaning can make different names equal: "arm.L" and "arm_L" both give "arm_L", so the
    // second becomes "arm_L_2". The insert both tests and reserves a name, and the loop counts on
    // until one is free.
    std::string Make(const std::string& wanted) {
        const std::string base = HostName(wanted);
        std::string name = base;
        for (int n = 2; !m_used.insert(name).second; ++n) name = base + "_" + std::to_string(n);
        return name;
    }

private:
    std::set<std::string> m_used;
};

}  // namespace

std::string HostName(const std::string& name) {
    std::string out;
    // Works byte by byte, so a character of two UTF-8 bytes becomes two underscores.
    for (char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        out += keep ? c : '_';
    }
    // Keeps the name from being empty or starting with a digit: "" gives "n" and "3rd" gives
    // "n3rd".
    if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out = "n" + out;
    return out;
}

HostScene BuildHostScene(const Model& model, const SkinBinding& binding) {
    simhost::Host& host = simhost::Host::Get();
    const BoundPose rest = PoseOf(model, binding, binding.restGlobals);
    // Deformers and meshes draw on one pool, so a mesh named like a bone gets a suffix.
    UniqueNames names;
    HostScene scene;
    for (size_t d = 0; d < binding.deformers.size(); ++d)
        scene.deformers.push_back(host.AddX3DObject(names.Make(binding.deformers[d].name), XSI::CRef(),
                                                    ToTransformation(binding.deformers[d].bindWorld),
                                                    ToTransformation(rest.deformerWorlds[d])));
    for (size_t e = 0; e < binding.envelopes.size(); ++e) {
        const EnvelopeSpec& env = binding.envelopes[e];
        const Mesh& mesh = model.meshes[static_cast<size_t>(env.mesh)];
        simhost::MeshTopology topology{mesh.faceCounts, mesh.faceIndices};
        const XSI::CRef object = host.AddPolygonMesh(names.Make(mesh.name), XSI::CRef(), ToTransformation(env.meshStatic),
                                                     ToTransformation(rest.meshWorlds[e]),
                                                     ToHostPoints(mesh.points), std::move(topology));
        XSI::CRefArray deformers;
        for (int d : env.deformers) deformers.Add(scene.deformers[static_cast<size_t>(d)]);
        scene.meshObjects.push_back(object);
        scene.envelopes.push_back(host.AddEnvelope(object, deformers, env.weights));
    }
    return scene;
}

// Regroups the poses from one set per frame into one key list per object, so each object is keyed
// in a single call. With poseMesh {0, 0}, two meshes both follow meshWorlds[0]. Indexes are used
// as given; DeformSession::Key checks them against every pose beforehand.
void KeyPoses(const HostScene& scene, const RunPoses& poses, const std::vector<size_t>& poseMesh) {
    std::vector<std::vector<simhost::TransformKey>> deformerKeys(scene.deformers.size());
    std::vector<std::vector<simhost::TransformKey>> meshKeys(scene.meshObjects.size());
    for (int f = poses.First(); f <= poses.Last(); ++f) {
        const BoundPose& pose = poses.At(f);
        for (size_t d = 0; d < deformerKeys.size(); ++d)
            deformerKeys[d].push_back({double(f), ToTransformation(pose.deformerWorlds[d])});
        for (size_t e = 0; e < meshKeys.size(); ++e)
            meshKeys[e].push_back({double(f), ToTransformation(pose.meshWorlds[poseMesh[e]])});
    }
    simhost::Host& host = simhost::Host::Get();
    for (size_t d = 0; d < deformerKeys.size(); ++d) host.SetGlobalKeys(scene.deformers[d], std::move(deformerKeys[d]));
    for (size_t e = 0; e < meshKeys.size(); ++e) host.SetGlobalKeys(scene.meshObjects[e], std::move(meshKeys[e]));
}

}  // namespace vorlane
