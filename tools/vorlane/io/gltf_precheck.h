// A check of glTF files that assimp reads without it: the counts a skin relies on.
#pragma once
#include <string>

namespace vorlane {

enum class GltfVerdict {
    NotGltf,     // another format by its extension: nothing checked
    Unreadable,  // tinygltf cannot read it (glTF 1.0, say): left to assimp alone
    Valid,       // tinygltf reads it and every skin's counts hold
};

// Reads a .gltf or .glb file with tinygltf (images are not decoded). Throws ToolError when a
// glb's first buffer does not fit its BIN chunk, a buffer view runs past its buffer, or when a
// skin's inverse-bind accessor is not a MAT4 float accessor, holds fewer matrices than the
// skin has joints, or runs past the end of its buffer: assimp would read past it.
GltfVerdict PrecheckGltf(const std::string& path);

}  // namespace vorlane
