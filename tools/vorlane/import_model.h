// Reading a model file with assimp into the tool's Model, keeping every mesh's vertices in the
// source's order and its faces as polygons.
#pragma once
#include <string>
#include "model.h"

namespace vorlane {

// Throws ToolError with a message naming the file and the fault: a missing or unreadable file,
// a format assimp does not read, a bone that names no node, a weight on a point that does not
// exist, a weight that is negative or not finite, a face index out of range.
Model ImportModel(const std::string& path);

}  // namespace vorlane
