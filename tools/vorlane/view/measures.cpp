/*
 * Two independent measures that index points unchecked, so each index in the face and ring lists
 * must be valid for the point list.
 */
#include "view/measures.h"

namespace vorlane {

double EnclosedVolume(const std::vector<Vec3>& points, const std::vector<std::int32_t>& faceCounts,
                      const std::vector<std::int32_t>& faceIndices) {
    double sixTimes = 0.0;
    size_t start = 0;
    for (std::int32_t count : faceCounts) {
        const Vec3 a = points[static_cast<size_t>(faceIndices[start])];
        // A face of n corners gives n - 2 triangles: a quad gives corners 0, 1, 2 and 0, 2, 3.
        for (std::int32_t k = 1; k + 1 < count; ++k) {
            const Vec3 b = points[static_cast<size_t>(faceIndices[start + static_cast<size_t>(k)])];
            const Vec3 c = points[static_cast<size_t>(faceIndices[start + static_cast<size_t>(k) + 1])];
            // Tetrahedra on faces turned towards the origin count negative, which cancels the
            // space outside the mesh.
            sixTimes += Dot(a, Cross(b, c));  // six times the signed volume of the tetrahedron (0, a, b, c)
        }
        start += static_cast<size_t>(count);
    }
    return sixTimes / 6.0;
}

double RingRadius(const std::vector<Vec3>& points, const std::vector<std::int32_t>& ring) {
    // Without this, the mean would divide by zero.
    if (ring.empty()) return 0.0;
    Vec3 centroid;
    for (std::int32_t i : ring) centroid = centroid + points[static_cast<size_t>(i)];
    centroid = (1.0 / static_cast<double>(ring.size())) * centroid;
    double sum = 0.0;
    for (std::int32_t i : ring) sum += Length(points[static_cast<size_t>(i)] - centroid);
    return sum / static_cast<double>(ring.size());
}

}  // namespace vorlane
