// Shape measures for comparing a deformed mesh with its rest shape.
#pragma once
#include <cstdint>
#include <vector>
#include "rig/vec3.h"

namespace vorlane {

// Volume enclosed by a closed, consistently oriented polygon mesh (divergence theorem over the
// faces, each fanned from its first corner); positive for outward-facing faces.
double EnclosedVolume(const std::vector<Vec3>& points, const std::vector<std::int32_t>& faceCounts,
                      const std::vector<std::int32_t>& faceIndices);

// Mean distance of the chosen points from their centroid: the radius of a ring of points.
double RingRadius(const std::vector<Vec3>& points, const std::vector<std::int32_t>& ring);

}  // namespace vorlane
