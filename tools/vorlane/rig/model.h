// Model: a rigged, animated model as the tool holds it after import, in plain structures
// (no assimp, no host), so that scene building, sampling and writing can be tested alone.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "rig/mat4.h"
#include "rig/quat.h"
#include "rig/vec3.h"

namespace vorlane {

// A node of the hierarchy; parents come before their children in Model::nodes.
struct Node {
    std::string name;
    int parent = -1;
    Mat4 local;  // rest transform relative to the parent
};

// A bone of one mesh: the node that drives it and its bind (offset) matrix, which takes the
// mesh's local space at bind time to the bone's local space.
struct MeshBone {
    std::string name;
    int node = -1;
    Mat4 offset;
};

// One influence of a bone on a point, as a fraction (0 to 1) of the source.
struct Influence {
    std::int32_t point = 0;
    std::int32_t bone = 0;
    double weight = 0.0;
};

// A texture coordinate of the source's first set.
struct Uv {
    double u = 0.0, v = 0.0;
};

struct Mesh {
    std::string name;
    int node = -1;  // the node that places the mesh; -1: the scene root
    std::vector<Vec3> points;  // in the source's vertex order, in the mesh's local space
    std::vector<Uv> uvs;       // one per point, or none when the source has none
    std::vector<Vec3> normals; // one per point as the source gives them, or none
    std::vector<std::int32_t> faceCounts;
    std::vector<std::int32_t> faceIndices;
    std::vector<MeshBone> bones;
    std::vector<Influence> influences;
    bool Skinned() const { return !bones.empty(); }
};

struct VectorKey {
    double ticks = 0.0;
    Vec3 value;
};
struct RotationKey {
    double ticks = 0.0;
    Quat value;
};

// The keyed local transform of one node; a part without keys keeps the node's rest value.
struct Channel {
    int node = -1;
    std::vector<VectorKey> positions;
    std::vector<RotationKey> rotations;
    std::vector<VectorKey> scalings;
};

struct Animation {
    std::string name;
    double durationTicks = 0.0;
    double ticksPerSecond = 0.0;  // always > 0 after import
    std::vector<Channel> channels;
    double DurationSeconds() const { return durationTicks / ticksPerSecond; }
};

// The up direction a file declares, in the tool's world space: where the importer turns the
// scene for it (Collada's up_axis) that is +y, else it is the direction the file names (FBX).
struct DeclaredUp {
    Vec3 up;             // one of the six axis directions
    std::string source;  // what declares it, in words: "the file's FBX GlobalSettings (UpAxis 2, UpAxisSign 1)"
};

// True for +x, -x, +y, -y, +z and -z exactly.
inline bool IsAxisDirection(const Vec3& v) {
    int ones = 0;
    for (double c : {v.x, v.y, v.z}) {
        if (c == 1.0 || c == -1.0) ++ones;
        else if (c != 0.0) return false;
    }
    return ones == 1;
}

struct Model {
    std::string path;
    std::optional<DeclaredUp> declaredUp;  // none where the format declares no up
    std::vector<Node> nodes;
    std::vector<Mesh> meshes;  // every mesh of the source, in its order
    std::vector<Animation> animations;
};

}  // namespace vorlane
