// Reading a model file with assimp, in this process, into the tool's Model: every mesh's
// vertices in the source's order, its faces as polygons, bones resolved to nodes by name
// (-1 when none has the name: BindSkins refuses such a bone).
#pragma once
#include <string>
#include "rig/model.h"

namespace vorlane {

// Throws ToolError naming the file and the fault: a missing or unreadable file, a format
// assimp does not read, a face index out of range.
Model ReadWithAssimp(const std::string& path);

}  // namespace vorlane
