// Checks a model as it comes from the importer, before anything is built or evaluated from it:
// every index it holds points inside the model, and every transform and key is usable.
#pragma once
#include "rig/model.h"

namespace vorlane {

// Throws ToolError naming the part at fault (node, mesh and bone, or animation, node and key)
// when: a node's parent does not come before it; a mesh names no node or its faces do not add
// up to its indices or use a point it lacks; a rest transform or bind matrix is not finite; a
// bind matrix cannot be inverted (or its inverse is not finite); an animation's duration or
// rate is not usable; a channel names no node; a key's time or value is not finite, or a
// rotation key has length zero. Bones that name no node (-1) are left to the skin binding.
void ValidateModel(const Model& model);

}  // namespace vorlane
