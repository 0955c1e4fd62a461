// Writing deformed meshes as Wavefront OBJ text, and the room a run of such frames takes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "rig/model.h"

namespace vorlane {

struct ObjMesh {
    std::string name;
    const std::vector<Vec3>* points = nullptr;
    const std::vector<std::int32_t>* faceCounts = nullptr;
    const std::vector<std::int32_t>* faceIndices = nullptr;  // per corner, 0-based within the mesh
    // Optional: texture coordinates and normals with, per corner, the index of the one it takes.
    const std::vector<Uv>* uvs = nullptr;
    const std::vector<std::int32_t>* cornerUvs = nullptr;
    const std::vector<Vec3>* normals = nullptr;
    const std::vector<std::int32_t>* cornerNormals = nullptr;
};

// `# comment`, then per mesh `o NAME`, its points (`v`) in the shortest text that reads back as
// the same double (so exactly), its texture coordinates (`vt`) and normals (`vn`) if given, and
// its faces (`f v`, `f v/vt/vn` or `f v//vn`; 1-based, offset by the meshes before).
std::string FormatObj(const std::vector<ObjMesh>& meshes, const std::string& comment);

// About the room `frames` frames of OBJ text take on disk, judged by the first one's
// `firstFrameBytes` with a margin: a frame's text varies a little in length.
std::uint64_t ObjRunBytes(std::size_t firstFrameBytes, std::size_t frames);

// An OBJ object name on one line without blanks, which readers would split.
std::string ObjName(const std::string& name);

}  // namespace vorlane
