// Animations kept in a file of their own (an MD5 model's .md5anim), put on a model's nodes by name.
#pragma once
#include <string>
#include <vector>
#include "rig/model.h"

namespace vorlane {

// Replaces the model's animations by those of `source` (the animation file as imported), each
// channel moved to the model's node of the same name (the first in depth-first order, as the
// importer resolves names). Channels naming no node of the model are dropped; their names are
// returned, once each. Throws ToolError when `source` has no animation, or when none of its
// channels names a node of the model.
std::vector<std::string> AttachAnimations(Model& model, const Model& source);

}  // namespace vorlane
