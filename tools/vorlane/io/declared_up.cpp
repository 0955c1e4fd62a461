#include "io/declared_up.h"
#include <assimp/commonMetaData.h>
#include <assimp/scene.h>
#include <cstdint>
#include <string>

namespace vorlane {
namespace {

// Assimp gives UpAxis 1, UpAxisSign 1 to a file that names none: FBX's own default, y up.
std::optional<DeclaredUp> FbxUp(const aiMetadata& meta) {
    std::int32_t axis = -1, sign = 0;
    if (!meta.Get("UpAxis", axis) || !meta.Get("UpAxisSign", sign)) return std::nullopt;
    if (axis < 0 || axis > 2 || (sign != 1 && sign != -1)) return std::nullopt;  // not trusted
    DeclaredUp d;
    const double s = sign;
    d.up = axis == 0 ? Vec3{s, 0.0, 0.0} : axis == 1 ? Vec3{0.0, s, 0.0} : Vec3{0.0, 0.0, s};
    d.source = "the file's FBX GlobalSettings (UpAxis " + std::to_string(axis) + ", UpAxisSign " +
               std::to_string(sign) + ")";
    return d;
}

}  // namespace

std::optional<DeclaredUp> DeclaredUpOf(const aiScene& scene) {
    if (!scene.mMetaData) return std::nullopt;
    aiString format;
    if (!scene.mMetaData->Get(AI_METADATA_SOURCE_FORMAT, format)) return std::nullopt;
    const std::string name = format.C_Str();
    if (name == "Autodesk FBX Importer") return FbxUp(*scene.mMetaData);
    const Vec3 y{0.0, 1.0, 0.0};
    // Collada files without an up_axis are y up by the format.
    if (name == "Collada Importer") return DeclaredUp{y, "the file's Collada up_axis, which the importer turns onto +y"};
    if (name == "glTF2 Importer" || name == "glTF Importer") return DeclaredUp{y, "the glTF format, which is +y up"};
    return std::nullopt;
}

}  // namespace vorlane
