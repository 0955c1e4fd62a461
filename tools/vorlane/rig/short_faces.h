// Line and point primitives (faces of one or two corners, as glTF modes 0-3 or an importer
// that drops a face's index give them) are no polygons: they are left out of the meshes, so
// that no file gets a face that readers refuse, and the user is told which mesh lost them.
#pragma once
#include <string>
#include <vector>
#include "rig/model.h"

namespace vorlane {

// Removes every face of fewer than three corners from the model's meshes; returns one warning
// per mesh that had any ("mesh 'NAME': 3 lines and 1 point left out ...").
std::vector<std::string> DropShortFaces(Model& model);

}  // namespace vorlane
