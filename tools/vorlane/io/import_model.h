// Importing a model file for the tool, safe against files that crash the importer.
#pragma once
#include <string>
#include "rig/model.h"

namespace vorlane {

// Reads the file with assimp in a child process, so that a malformed file that makes assimp
// crash (an index out of range, say) ends in a clear ToolError instead of taking the tool
// down. Throws ToolError for every fault ReadWithAssimp reports, too.
Model ImportModel(const std::string& path);

}  // namespace vorlane
