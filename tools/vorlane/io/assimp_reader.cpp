#include "io/assimp_reader.h"
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include "cli/tool_error.h"

namespace vorlane {
namespace {

// Assimp leaves the rate of a file that gives none at 0 and documents 25 as the fallback.
constexpr double kDefaultTicksPerSecond = 25.0;

Mat4 ToMat4(const aiMatrix4x4& a) {
    const double rowMajor[16] = {a.a1, a.a2, a.a3, a.a4, a.b1, a.b2, a.b3, a.b4,
                                 a.c1, a.c2, a.c3, a.c4, a.d1, a.d2, a.d3, a.d4};
    return FromColumnConvention(rowMajor);
}

Vec3 ToVec3(const aiVector3D& v) { return {v.x, v.y, v.z}; }

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

struct NodeTable {
    std::vector<Node> nodes;
    std::map<std::string, int> byName;  // first node of a name in depth-first order, as assimp looks it up
    std::map<unsigned, int> meshNode;   // mesh index -> first node that places it
};

void CollectNodes(const aiNode* node, int parent, NodeTable& table) {
    const int index = static_cast<int>(table.nodes.size());
    table.nodes.push_back({node->mName.C_Str(), parent, ToMat4(node->mTransformation)});
    table.byName.emplace(node->mName.C_Str(), index);
    for (unsigned i = 0; i < node->mNumMeshes; ++i) table.meshNode.emplace(node->mMeshes[i], index);
    for (unsigned c = 0; c < node->mNumChildren; ++c) CollectNodes(node->mChildren[c], index, table);
}

Mesh ConvertMesh(const aiMesh& src, unsigned index, const NodeTable& table, const std::string& path) {
    Mesh mesh;
    mesh.name = src.mName.length > 0 ? src.mName.C_Str() : "mesh" + std::to_string(index);
    const std::string where = path + ": mesh " + Quoted(mesh.name);
    auto placed = table.meshNode.find(index);
    mesh.node = placed == table.meshNode.end() ? -1 : placed->second;

    mesh.points.reserve(src.mNumVertices);
    for (unsigned v = 0; v < src.mNumVertices; ++v) mesh.points.push_back(ToVec3(src.mVertices[v]));
    if (src.HasTextureCoords(0))
        for (unsigned v = 0; v < src.mNumVertices; ++v) mesh.uvs.push_back({src.mTextureCoords[0][v].x, src.mTextureCoords[0][v].y});
    if (src.HasNormals())
        for (unsigned v = 0; v < src.mNumVertices; ++v) mesh.normals.push_back(ToVec3(src.mNormals[v]));
    for (unsigned f = 0; f < src.mNumFaces; ++f) {
        const aiFace& face = src.mFaces[f];
        mesh.faceCounts.push_back(static_cast<std::int32_t>(face.mNumIndices));
        for (unsigned k = 0; k < face.mNumIndices; ++k) {
            if (face.mIndices[k] >= src.mNumVertices)
                throw ToolError(where + ": face " + std::to_string(f) + " uses point " +
                                std::to_string(face.mIndices[k]) + " of " + std::to_string(src.mNumVertices));
            mesh.faceIndices.push_back(static_cast<std::int32_t>(face.mIndices[k]));
        }
    }
    for (unsigned b = 0; b < src.mNumBones; ++b) {
        const aiBone& bone = *src.mBones[b];
        MeshBone out;
        out.name = bone.mName.C_Str();
        auto node = table.byName.find(out.name);
        out.node = node == table.byName.end() ? -1 : node->second;  // BindSkins reports it with the mesh's name
        out.offset = ToMat4(bone.mOffsetMatrix);
        for (unsigned w = 0; w < bone.mNumWeights; ++w)
            mesh.influences.push_back({static_cast<std::int32_t>(bone.mWeights[w].mVertexId), static_cast<std::int32_t>(b),
                                       static_cast<double>(bone.mWeights[w].mWeight)});
        mesh.bones.push_back(out);
    }
    return mesh;
}

Animation ConvertAnimation(const aiAnimation& src, unsigned index, const NodeTable& table) {
    Animation anim;
    anim.name = src.mName.length > 0 ? src.mName.C_Str() : "animation" + std::to_string(index);
    anim.durationTicks = std::isfinite(src.mDuration) && src.mDuration > 0.0 ? src.mDuration : 0.0;
    anim.ticksPerSecond = std::isfinite(src.mTicksPerSecond) && src.mTicksPerSecond > 0.0
                              ? src.mTicksPerSecond : kDefaultTicksPerSecond;
    for (unsigned c = 0; c < src.mNumChannels; ++c) {
        const aiNodeAnim& ch = *src.mChannels[c];
        auto node = table.byName.find(ch.mNodeName.C_Str());
        if (node == table.byName.end()) continue;  // drives nothing that is drawn
        Channel out;
        out.node = node->second;
        for (unsigned k = 0; k < ch.mNumPositionKeys; ++k)
            out.positions.push_back({ch.mPositionKeys[k].mTime, ToVec3(ch.mPositionKeys[k].mValue)});
        for (unsigned k = 0; k < ch.mNumRotationKeys; ++k) {
            const aiQuaternion& q = ch.mRotationKeys[k].mValue;
            out.rotations.push_back({ch.mRotationKeys[k].mTime, Quat{q.w, q.x, q.y, q.z}});
        }
        for (unsigned k = 0; k < ch.mNumScalingKeys; ++k)
            out.scalings.push_back({ch.mScalingKeys[k].mTime, ToVec3(ch.mScalingKeys[k].mValue)});
        // Sampling searches the keys by time, so a file that lists them unsorted still plays right.
        auto byTime = [](const auto& a, const auto& b) { return a.ticks < b.ticks; };
        std::stable_sort(out.positions.begin(), out.positions.end(), byTime);
        std::stable_sort(out.rotations.begin(), out.rotations.end(), byTime);
        std::stable_sort(out.scalings.begin(), out.scalings.end(), byTime);
        anim.channels.push_back(std::move(out));
    }
    return anim;
}

void CheckReadable(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path, ec)) throw ToolError(path + ": no such file");
    if (fs::is_directory(path, ec)) throw ToolError(path + ": is a folder, not a model file");
    std::ifstream probe(path, std::ios::binary);
    if (!probe) throw ToolError(path + ": cannot be read (permission denied?)");
}

}  // namespace

Model ReadWithAssimp(const std::string& path) {
    CheckReadable(path);
    Assimp::Importer importer;
    // No post-processing: joining, sorting or triangulating would change the vertex order.
    const aiScene* scene = importer.ReadFile(path, 0);
    if (!scene) {
        const std::string why = importer.GetErrorString();
        if (why.find("No suitable reader") != std::string::npos)
            throw ToolError(path + ": not a model format assimp reads");
        // Assimp catches a failed allocation and reports it as a reading error; it is not the file's fault.
        if (why.find("std::bad_alloc") != std::string::npos) throw std::bad_alloc();
        throw ToolError(path + ": assimp cannot read it: " + why);
    }
    if (!scene->mRootNode) throw ToolError(path + ": the file holds no scene");

    NodeTable table;
    CollectNodes(scene->mRootNode, -1, table);
    Model model;
    model.path = path;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        model.meshes.push_back(ConvertMesh(*scene->mMeshes[m], m, table, path));
    for (unsigned a = 0; a < scene->mNumAnimations; ++a)
        model.animations.push_back(ConvertAnimation(*scene->mAnimations[a], a, table));
    model.nodes = std::move(table.nodes);
    return model;
}

}  // namespace vorlane
