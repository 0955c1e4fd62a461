// The model in the simulated host, as an artist would rig it: one polygon mesh per skinned
// mesh, one 3D object per deformer, and the host's envelope on each mesh.
#pragma once
#include <vector>
#include "rig/model.h"
#include "rig/run_poses.h"
#include "rig/skin_binding.h"
#include "simhost/host.h"

namespace vorlane {

struct HostScene {
    std::vector<XSI::CRef> deformers;    // parallel to SkinBinding::deformers
    std::vector<XSI::CRef> meshObjects;  // parallel to SkinBinding::envelopes
    std::vector<XSI::CRef> envelopes;    // parallel to SkinBinding::envelopes
};

// Adds the objects to the host's current scene (the caller starts a new one). Every object's
// reference pose is its bind pose and its global transform the rest pose until keyed.
HostScene BuildHostScene(const Model& model, const SkinBinding& binding);

// Keys every deformer and mesh object at each frame of `poses` with its world transform there:
// deformer d with the pose's deformerWorlds[d], mesh object e with its meshWorlds[poseMesh[e]],
// so that the host evaluates exactly these poses.
void KeyPoses(const HostScene& scene, const RunPoses& poses, const std::vector<size_t>& poseMesh);

// A name the host takes as one component of a full name (it separates components with ".").
std::string HostName(const std::string& name);

}  // namespace vorlane
