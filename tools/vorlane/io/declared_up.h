// The up direction a file declares, as assimp hands it over: FBX's GlobalSettings (kept in the
// scene's metadata, the scene not turned), Collada's up_axis (the scene already turned onto +y)
// and glTF's +y (the format's own).
#pragma once
#include <optional>
#include "rig/model.h"

struct aiScene;

namespace vorlane {

// None for the other formats, and for an FBX up axis that names no axis direction.
std::optional<DeclaredUp> DeclaredUpOf(const aiScene& scene);

}  // namespace vorlane
