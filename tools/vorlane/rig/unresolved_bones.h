// Bones that name no node of the model (a file whose skin refers to a joint it does not hold).
#pragma once
#include <string>
#include <vector>
#include "rig/model.h"

namespace vorlane {

struct UnresolvedBone {
    std::string mesh, bone;
};

std::vector<UnresolvedBone> UnresolvedBones(const Model& model);

// Throws ToolError for the first such bone ("MODEL: mesh 'M': bone 'B' names no node of the
// model"), adding how --unresolved-bones rest would take it.
void RefuseUnresolvedBones(const Model& model);

// Gives every such bone a node of its own at the scene root whose rest transform is the bone's
// world transform at bind time, so that it holds its bind pose in every frame; returns how
// many bones it resolved. A bone whose bind matrix cannot be inverted gets the identity, and
// BindSkins then refuses it for that matrix.
int HoldUnresolvedBonesAtBind(Model& model);

}  // namespace vorlane
