// The model in the simulated host, as an artist would rig it: one polygon mesh per skinned
// mesh, one 3D object per deformer, and the host's envelope on each mesh.
#pragma once
#include <vector>
#include "rig/model.h"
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

// Keys every deformer and mesh object at each frame first..last with its world transform in
// `animation` at frame / fps seconds, so the host evaluates exactly these poses. Returns the
// mesh objects' world transforms keyed, frame by frame (first..last), mesh by mesh.
std::vector<std::vector<Mat4>> KeyAnimation(const HostScene& scene, const Model& model, const SkinBinding& binding,
                  const Animation& animation, double fps, int first, int last);

// Keys every deformer at frames first, first + 1, ... with its world transform in
// `deformerWorlds` (one list per frame, in SkinBinding::deformers order), and every mesh object
// there with its reference pose, so that the poses start from the bind pose.
void KeyPoses(const HostScene& scene, const SkinBinding& binding, int first,
              const std::vector<std::vector<Mat4>>& deformerWorlds);

// A name the host takes as one component of a full name (it separates components with ".").
std::string HostName(const std::string& name);

}  // namespace vorlane
