// Writing deformed meshes as a Wavefront OBJ file that appears whole or not at all.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "rig/vec3.h"

namespace vorlane {

struct ObjMesh {
    std::string name;
    const std::vector<Vec3>* points = nullptr;
    const std::vector<std::int32_t>* faceCounts = nullptr;
    const std::vector<std::int32_t>* faceIndices = nullptr;  // 0-based within the mesh
};

// Writes `o NAME`, the points in the shortest text that reads back as the same double (so
// exactly, to all 17 significant digits a double holds), and the faces
// (1-based, offset by the points of the meshes before) to a temporary file beside `path`, then
// renames it to `path`. Throws ToolError and leaves no file behind on failure.
void WriteObjFile(const std::string& path, const std::vector<ObjMesh>& meshes, const std::string& comment);

// An OBJ object name on one line without blanks, which readers would split.
std::string ObjName(const std::string& name);

}  // namespace vorlane
