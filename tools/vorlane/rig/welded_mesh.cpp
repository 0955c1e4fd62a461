/*
 * Merges source points that agree in position and weights, and gives each face corner separate
 * indices for its point, texture coordinate and normal. Equality is decided on exact bytes through
 * hash maps, with indices handed out in order of first appearance. Unwelded fills the same
 * structure with the points one to one. GatherPoints then brings any array in source order into
 * the mesh's point order, which SurfaceNormals expects.
 */
#include "rig/welded_mesh.h"
#include <cstring>
#include <unordered_map>

namespace vorlane {
namespace {

// The exact bytes of values, as a hash key; -0 and +0 are one value.
class KeyBytes {
public:
    void Add(double v) {
        // Negative zero compares equal to 0.0, so this stores positive zero and both give the same
        // bytes.
        if (v == 0.0) v = 0.0;
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        m_bytes.append(b, sizeof v);
    }
    void Add(std::int64_t v) {
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        m_bytes.append(b, sizeof v);
    }
    void Add(Vec3 p) {
        Add(p.x);
        Add(p.y);
        Add(p.z);
    }
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// Index of `key` in `index`, adding it as the next one if new.
std::int32_t IndexOf(std::unordered_map<std::string, std::int32_t>& index, std::string key) {
    // The size is read before the insertion, so new keys get 0, 1, 2 and so on; for a known key
    // emplace leaves the entry as it is.
    const auto it = index.emplace(std::move(key), static_cast<std::int32_t>(index.size())).first;
    return it->second;
}

}  // namespace

// `env` must belong to this mesh, since its weights are read as one row of n values per source
// point.
WeldedMesh Weld(const Mesh& mesh, const EnvelopeSpec& env) {
    WeldedMesh out;
    out.name = mesh.name;
    out.faceCounts = mesh.faceCounts;
    const size_t n = env.deformers.size();
    std::unordered_map<std::string, std::int32_t> byKey;
    std::vector<std::int32_t> weldedOf(mesh.points.size());
    for (size_t p = 0; p < mesh.points.size(); ++p) {
        KeyBytes key;
        key.Add(mesh.points[p]);
        for (size_t k = 0; k < n; ++k)
            if (env.weights[p * n + k] != 0.0) {
                // The deformer's index goes in with its weight; otherwise 100 on deformer 0 and
                // 100 on deformer 1 would look the same.
                key.Add(static_cast<std::int64_t>(k));
                key.Add(env.weights[p * n + k]);
            }
        const size_t before = byKey.size();
        weldedOf[p] = IndexOf(byKey, key.Take());
        // The map grows only for a new key, so the first source point of each group stands for it.
        // Points A, B, A give `weldedOf` 0, 1, 0 and `sourcePoint` 0, 1.
        if (byKey.size() > before) out.sourcePoint.push_back(static_cast<std::int32_t>(p));
    }

    const bool hasUvs = !mesh.uvs.empty(), hasNormals = !mesh.normals.empty();
    std::unordered_map<std::string, std::int32_t> uvIndex, normalIndex;
    out.cornerPoint.reserve(mesh.faceIndices.size());
    for (std::int32_t source : mesh.faceIndices) {
        const size_t s = static_cast<size_t>(source);
        const std::int32_t point = weldedOf[s];
        out.cornerPoint.push_back(point);
        if (hasUvs) {
            KeyBytes key;
            key.Add(mesh.uvs[s].u);
            key.Add(mesh.uvs[s].v);
            const size_t before = uvIndex.size();
            out.cornerUv.push_back(IndexOf(uvIndex, key.Take()));
            if (uvIndex.size() > before) out.uvs.push_back(mesh.uvs[s]);
        }
        KeyBytes key;
        // With the point in the key, corners share a normal only at the same point. A cube corner
        // stored as three points with equal weights and three normals becomes one point with three
        // normal indices, which keeps its edges hard. Without source normals each point has one.
        key.Add(static_cast<std::int64_t>(point));
        if (hasNormals) key.Add(mesh.normals[s]);
        out.cornerNormal.push_back(IndexOf(normalIndex, key.Take()));
    }
    out.normalCount = static_cast<std::int32_t>(normalIndex.size());
    return out;
}

WeldedMesh Unwelded(const Mesh& mesh) {
    WeldedMesh out;
    out.name = mesh.name;
    out.faceCounts = mesh.faceCounts;
    out.cornerPoint = mesh.faceIndices;
    out.sourcePoint.resize(mesh.points.size());
    for (size_t p = 0; p < mesh.points.size(); ++p) out.sourcePoint[p] = static_cast<std::int32_t>(p);
    return out;
}

std::vector<Vec3> GatherPoints(const WeldedMesh& mesh, const std::vector<Vec3>& sourcePoints) {
    std::vector<Vec3> points;
    points.reserve(mesh.sourcePoint.size());
    for (std::int32_t s : mesh.sourcePoint) points.push_back(sourcePoints[static_cast<size_t>(s)]);
    return points;
}

// `points` must be in the mesh's own order, as GatherPoints returns them. The source normals only
// formed the groups; the directions are computed here from the positions.
std::vector<Vec3> SurfaceNormals(const WeldedMesh& mesh, const std::vector<Vec3>& points) {
    std::vector<Vec3> sums(static_cast<size_t>(mesh.normalCount));
    if (sums.empty()) return sums;
    size_t first = 0;
    for (std::int32_t count : mesh.faceCounts) {
        // Newell's sum: twice the area times the unit normal, for any planar or near-planar polygon.
        Vec3 face;
        for (std::int32_t k = 0; k < count; ++k) {
            const Vec3 a = points[static_cast<size_t>(mesh.cornerPoint[first + static_cast<size_t>(k)])];
            // The remainder joins the last corner back to the first.
            const Vec3 b = points[static_cast<size_t>(mesh.cornerPoint[first + static_cast<size_t>((k + 1) % count)])];
            // For the unit square (0,0), (1,0), (1,1), (0,1) at z = 0 only the third edge
            // contributes, giving (0, 0, 2).
            face = face + Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
        }
        for (std::int32_t k = 0; k < count; ++k) {
            Vec3& sum = sums[static_cast<size_t>(mesh.cornerNormal[first + static_cast<size_t>(k)])];
            // The face vector is added without normalising it, so larger faces weigh more in a
            // shared normal.
            sum = sum + face;
        }
        first += static_cast<size_t>(count);
    }
    for (Vec3& n : sums) {
        const double length = Length(n);
        // Faces without area, or ones that cancel out, leave no direction; a fixed unit vector
        // avoids dividing by zero.
        n = length > 0.0 && std::isfinite(length) ? (1.0 / length) * n : Vec3{0.0, 0.0, 1.0};
    }
    return sums;
}

}  // namespace vorlane
