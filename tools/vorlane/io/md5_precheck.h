// A check of MD5 meshes that assimp reads without it: a vertex whose weight biases add up to 0
// makes assimp's reader count its weights for a bone's array but store none of them, so that
// the array it hands on starts before its memory.
#pragma once
#include <string>

namespace vorlane {

// For a .md5mesh file (by its extension; other files are left alone): throws ToolError naming
// the mesh and vertex whose weights, some of them not 0, add up to (nearly) 0. A file it cannot
// follow is left to assimp, which reports its own errors.
void PrecheckMd5Mesh(const std::string& path);

}  // namespace vorlane
