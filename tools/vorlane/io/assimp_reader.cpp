/*
 * Turns a model file into a Model by letting assimp parse it and copying the result out.
 * ReadWithAssimp first probes the path, then collects the node tree, and then converts meshes and
 * animations. The tree has to come first, because the NodeTable it fills turns mesh placements,
 * bone names and channel names into node indices. The scene belongs to the importer and goes away
 * with it, so the conversions copy the values they keep. Missing arrays or entries and point
 * indices out of range end the read with a ToolError that starts with the path.
 */
#include "io/assimp_reader.h"
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include "io/declared_up.h"
#include "tool_error.h"

namespace vorlane {
namespace {

// Assimp leaves the rate of a file that gives none at 0 and documents 25 as the fallback.
constexpr double kDefaultTicksPerSecond = 25.0;

// In assimp's matrices the letter is the row and the digit the column, with the translation in a4,
// b4 and c4. Listing them in another order would transpose the transform.
Mat4 ToMat4(const aiMatrix4x4& a) {
    const double rowMajor[16] = {a.a1, a.a2, a.a3, a.a4, a.b1, a.b2, a.b3, a.b4,
                                 a.c1, a.c2, a.c3, a.c4, a.d1, a.d2, a.d3, a.d4};
    return FromColumnConvention(rowMajor);
}

Vec3 ToVec3(const aiVector3D& v) { return {v.x, v.y, v.z}; }

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// A node's position in `nodes` is its identity for parents, meshes, bones and channels, so the
// vector may grow but must not be reordered.
struct NodeTable {
    std::vector<Node> nodes;
    std::map<std::string, int> byName;  // first node of a name in depth-first order, as assimp looks it up
    std::map<unsigned, int> meshNode;   // mesh index -> first node that places it
};

// Every array assimp hands on is read only where its pointer is set for the count it gives.
template <typename T>
void CheckArray(const T* array, unsigned count, const std::string& where, const char* what) {
    // A null array with a count of 0 is normal, such as the children of a leaf node.
    if (count > 0 && array == nullptr)
        throw ToolError(where + ": the importer gives " + std::to_string(count) + " " + what + " but no array of them");
}

// Appends the node before its children, so a parent's index is always smaller than its child's. A
// root with children A and B, where A has a child C, gives root 0, A 1, C 2, B 3 with parents -1,
// 0, 1, 0.
void CollectNodes(const aiNode* node, int parent, NodeTable& table, unsigned meshCount, const std::string& path) {
    const int index = static_cast<int>(table.nodes.size());
    const std::string where = path + ": node " + Quoted(node->mName.C_Str());
    CheckArray(node->mMeshes, node->mNumMeshes, where, "meshes");
    CheckArray(node->mChildren, node->mNumChildren, where, "children");
    table.nodes.push_back({node->mName.C_Str(), parent, ToMat4(node->mTransformation)});
    // emplace leaves an existing entry alone, which is what makes the first node of a name win;
    // assigning would keep the last. The mesh placements below rely on the same.
    table.byName.emplace(node->mName.C_Str(), index);
    for (unsigned i = 0; i < node->mNumMeshes; ++i)
        if (node->mMeshes[i] < meshCount) table.meshNode.emplace(node->mMeshes[i], index);  // else it places nothing
    for (unsigned c = 0; c < node->mNumChildren; ++c) {
        if (!node->mChildren[c]) throw ToolError(where + ": child " + std::to_string(c) + " is missing");
        CollectNodes(node->mChildren[c], index, table, meshCount, path);
    }
}

// Converts one mesh in its own space, without applying the transform of the node that places it.
// `table` must already hold the whole tree, or bones and placement would resolve to -1.
Mesh ConvertMesh(const aiMesh& src, unsigned index, const NodeTable& table, const std::string& path) {
    Mesh mesh;
    // A nameless mesh is called after its index, such as mesh2, so that messages can still point
    // to it.
    mesh.name = src.mName.length > 0 ? src.mName.C_Str() : "mesh" + std::to_string(index);
    const std::string where = path + ": mesh " + Quoted(mesh.name);
    auto placed = table.meshNode.find(index);
    mesh.node = placed == table.meshNode.end() ? -1 : placed->second;

    CheckArray(src.mVertices, src.mNumVertices, where, "points");
    CheckArray(src.mFaces, src.mNumFaces, where, "faces");
    CheckArray(src.mBones, src.mNumBones, where, "bones");
    mesh.points.reserve(src.mNumVertices);
    for (unsigned v = 0; v < src.mNumVertices; ++v) mesh.points.push_back(ToVec3(src.mVertices[v]));
    // Takes the first texture coordinate set and drops its third component. Without one `uvs`
    // stays empty, as `normals` does below; both Has calls test the pointer themselves, so
    // CheckArray is not needed for them.
    if (src.HasTextureCoords(0))
        for (unsigned v = 0; v < src.mNumVertices; ++v) mesh.uvs.push_back({src.mTextureCoords[0][v].x, src.mTextureCoords[0][v].y});
    if (src.HasNormals())
        for (unsigned v = 0; v < src.mNumVertices; ++v) mesh.normals.push_back(ToVec3(src.mNormals[v]));
    // Faces of differing sizes share one flat index list, cut up by faceCounts. A quad 0 1 2 3
    // followed by a triangle 0 3 4 gives counts 4, 3 and indices 0 1 2 3 0 3 4.
    for (unsigned f = 0; f < src.mNumFaces; ++f) {
        const aiFace& face = src.mFaces[f];
        CheckArray(face.mIndices, face.mNumIndices, where + ": face " + std::to_string(f), "corners");
        mesh.faceCounts.push_back(static_cast<std::int32_t>(face.mNumIndices));
        for (unsigned k = 0; k < face.mNumIndices; ++k) {
            // Checked while the index is still unsigned, before the cast to a signed 32-bit value.
            if (face.mIndices[k] >= src.mNumVertices)
                throw ToolError(where + ": face " + std::to_string(f) + " uses point " +
                                std::to_string(face.mIndices[k]) + " of " + std::to_string(src.mNumVertices));
            mesh.faceIndices.push_back(static_cast<std::int32_t>(face.mIndices[k]));
        }
    }
    for (unsigned b = 0; b < src.mNumBones; ++b) {
        // Refused rather than skipped: influences refer to bones by `b`, which matches the
        // position in mesh.bones only while every bone is appended.
        if (!src.mBones[b]) throw ToolError(where + ": bone " + std::to_string(b) + " is missing");
        const aiBone& bone = *src.mBones[b];
        MeshBone out;
        out.name = bone.mName.C_Str();
        CheckArray(bone.mWeights, bone.mNumWeights, where + ": bone " + Quoted(out.name), "weights");
        auto node = table.byName.find(out.name);
        out.node = node == table.byName.end() ? -1 : node->second;  // BindSkins reports it with the mesh's name
        // Assimp's offset matrix leads from the mesh's space to the bone's space in the bind pose.
        out.offset = ToMat4(bone.mOffsetMatrix);
        for (unsigned w = 0; w < bone.mNumWeights; ++w) {
            if (bone.mWeights[w].mVertexId >= src.mNumVertices)
                throw ToolError(where + ": bone " + Quoted(out.name) + " weighs point " + std::to_string(bone.mWeights[w].mVertexId) +
                                " of " + std::to_string(src.mNumVertices));
            // Influences come out grouped by bone, not by point, so a point moved by several bones
            // has its entries spread over the list.
            mesh.influences.push_back({static_cast<std::int32_t>(bone.mWeights[w].mVertexId), static_cast<std::int32_t>(b),
                                       static_cast<double>(bone.mWeights[w].mWeight)});
        }
        mesh.bones.push_back(out);
    }
    return mesh;
}

// Key times and duration stay in ticks; ticksPerSecond is what relates them to seconds. At 25
// ticks per second a key at tick 50 plays at 2 s.
Animation ConvertAnimation(const aiAnimation& src, unsigned index, const NodeTable& table, const std::string& path) {
    Animation anim;
    anim.name = src.mName.length > 0 ? src.mName.C_Str() : "animation" + std::to_string(index);
    // A duration that is NaN, infinite or negative becomes 0, and the rate below falls back to the
    // default in the same cases and at 0, so later arithmetic gets finite numbers and no division
    // by a zero rate.
    anim.durationTicks = std::isfinite(src.mDuration) && src.mDuration > 0.0 ? src.mDuration : 0.0;
    anim.ticksPerSecond = std::isfinite(src.mTicksPerSecond) && src.mTicksPerSecond > 0.0
                              ? src.mTicksPerSecond : kDefaultTicksPerSecond;
    const std::string where = path + ": animation " + Quoted(anim.name);
    CheckArray(src.mChannels, src.mNumChannels, where, "channels");
    for (unsigned c = 0; c < src.mNumChannels; ++c) {
        if (!src.mChannels[c]) throw ToolError(where + ": channel " + std::to_string(c) + " is missing");
        const aiNodeAnim& ch = *src.mChannels[c];
        const std::string keys = where + ": channel " + Quoted(ch.mNodeName.C_Str());
        CheckArray(ch.mPositionKeys, ch.mNumPositionKeys, keys, "position keys");
        CheckArray(ch.mRotationKeys, ch.mNumRotationKeys, keys, "rotation keys");
        CheckArray(ch.mScalingKeys, ch.mNumScalingKeys, keys, "scaling keys");
        // Uses the same table as the bones, so a channel and a bone of one name reach the same
        // node even when the name occurs twice.
        auto node = table.byName.find(ch.mNodeName.C_Str());
        if (node == table.byName.end()) continue;  // drives nothing that is drawn
        Channel out;
        out.node = node->second;
        // Positions, rotations and scalings are keyed independently: the three lists may differ in
        // length and times, and one without keys stays empty.
        for (unsigned k = 0; k < ch.mNumPositionKeys; ++k)
            out.positions.push_back({ch.mPositionKeys[k].mTime, ToVec3(ch.mPositionKeys[k].mValue)});
        for (unsigned k = 0; k < ch.mNumRotationKeys; ++k) {
            const aiQuaternion& q = ch.mRotationKeys[k].mValue;
            // The scalar part w goes first; mixing up the order would still compile but give
            // another rotation.
            out.rotations.push_back({ch.mRotationKeys[k].mTime, Quat{q.w, q.x, q.y, q.z}});
        }
        for (unsigned k = 0; k < ch.mNumScalingKeys; ++k)
            out.scalings.push_back({ch.mScalingKeys[k].mTime, ToVec3(ch.mScalingKeys[k].mValue)});
        // Sampling searches the keys by time, so a file that lists them unsorted still plays right.
        auto byTime = [](const auto& a, const auto& b) { return a.ticks < b.ticks; };
        // Keys with equal times keep the file's order, so a step written as two keys at one tick
        // is not reversed.
        std::stable_sort(out.positions.begin(), out.positions.end(), byTime);
        std::stable_sort(out.rotations.begin(), out.rotations.end(), byTime);
        std::stable_sort(out.scalings.begin(), out.scalings.end(), byTime);
        anim.channels.push_back(std::move(out));
    }
    return anim;
}

// Tells apart the plain faults of a path before assimp sees it, so that the message names the real
// cause.
void CheckReadable(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error_code the filesystem calls return false instead of throwing, so a fault
    // surfaces as a ToolError and not as a filesystem exception.
    std::error_code ec;
    if (!fs::exists(path, ec)) throw ToolError(path + ": no such file");
    // Tested before the stream is opened, since on Linux opening a folder for reading can succeed.
    if (fs::is_directory(path, ec)) throw ToolError(path + ": is a folder, not a model file");
    std::ifstream probe(path, std::ios::binary);
    if (!probe) throw ToolError(path + ": cannot be read (permission denied?)");
}

}  // namespace

Model ReadWithAssimp(const std::string& path) {
    CheckReadable(path);
    // Owns the scene that ReadFile returns, so it must outlive the conversions below.
    Assimp::Importer importer;
    // No post-processing: joining, sorting or triangulating would change the vertex order.
    const aiScene* scene = importer.ReadFile(path, 0);
    if (!scene) {
        // Assimp reports a failed read as text, so the kind of failure is told by searching the
        // message.
        const std::string why = importer.GetErrorString();
        if (why.find("No suitable reader") != std::string::npos)
            throw ToolError(path + ": not a model format assimp reads");
        // Assimp catches a failed allocation and reports it as a reading error; it is not the file's fault.
        if (why.find("std::bad_alloc") != std::string::npos) throw std::bad_alloc();
        throw ToolError(path + ": assimp cannot read it: " + why);
    }
    if (!scene->mRootNode) throw ToolError(path + ": the file holds no scene");

    CheckArray(scene->mMeshes, scene->mNumMeshes, path, "meshes");
    CheckArray(scene->mAnimations, scene->mNumAnimations, path, "animations");
    NodeTable table;
    // The root has no parent, hence -1. The mesh count goes along so that placements of meshes
    // that do not exist are ignored.
    CollectNodes(scene->mRootNode, -1, table, scene->mNumMeshes, path);
    Model model;
    model.path = path;
    model.declaredUp = DeclaredUpOf(*scene);
    // Meshes keep assimp's order and a missing one is refused, so `m` is both the position in
    // model.meshes and the key that meshNode was filled with.
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        if (!scene->mMeshes[m]) throw ToolError(path + ": mesh " + std::to_string(m) + " is missing");
        model.meshes.push_back(ConvertMesh(*scene->mMeshes[m], m, table, path));
    }
    for (unsigned a = 0; a < scene->mNumAnimations; ++a) {
        if (!scene->mAnimations[a]) throw ToolError(path + ": animation " + std::to_string(a) + " is missing");
        model.animations.push_back(ConvertAnimation(*scene->mAnimations[a], a, table, path));
    }
    // Moved as a whole, keeping its order, because the indices stored in meshes, bones and
    // channels point into this vector.
    model.nodes = std::move(table.nodes);
    return model;
}

}  // namespace vorlane
