// WeldedMesh: the surface a run writes for one skinned mesh. Points the importer split (at UV
// seams and hard edges) are joined again where they share position and skin influences
// exactly; faces stay as the source has them; every face corner says which texture coordinate
// and which normal it takes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "rig/model.h"
#include "rig/skin_binding.h"

namespace vorlane {

struct WeldedMesh {
    std::string name;
    std::vector<std::int32_t> sourcePoint;   // per point: the first source point it stands for
    std::vector<std::int32_t> faceCounts;    // the source's faces, in its order
    std::vector<std::int32_t> cornerPoint;   // per face corner: its point
    std::vector<Uv> uvs;                     // distinct texture coordinates; empty without UVs
    std::vector<std::int32_t> cornerUv;      // per face corner: index into uvs (empty without UVs)
    std::int32_t normalCount = 0;            // 0: no normals written
    std::vector<std::int32_t> cornerNormal;  // per face corner: the normal it shares with others
    std::size_t PointCount() const { return sourcePoint.size(); }
};

// Joins points of equal position and equal skin weights (`env`'s row of the point; no
// tolerance). Corners of one source point share a normal, and so do corners of joined points
// whose source normals are equal; a source without normals is smooth everywhere.
WeldedMesh Weld(const Mesh& mesh, const EnvelopeSpec& env);
// The source's points as the importer gave them, without texture coordinates or normals.
WeldedMesh Unwelded(const Mesh& mesh);

// The welded mesh's points, picked from the deformed source points.
std::vector<Vec3> GatherPoints(const WeldedMesh& mesh, const std::vector<Vec3>& sourcePoints);
// One unit normal per normal of the mesh: the area-weighted sum of the normals of the faces
// around it, over `points` (the welded mesh's). A normal with no area around it is +Z.
std::vector<Vec3> SurfaceNormals(const WeldedMesh& mesh, const std::vector<Vec3>& points);

}  // namespace vorlane
