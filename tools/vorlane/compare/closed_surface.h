// Whether a polygon mesh bounds a volume: only then does its enclosed volume mean anything.
#pragma once
#include <cstdint>
#include <vector>
#include "rig/vec3.h"

namespace vorlane {

// True when, with points at the same position taken as one (importers split points along UV
// and normal seams), every edge is shared by exactly two faces that run it in opposite
// directions: a closed, consistently oriented surface. Faces with an index out of range make
// it false.
bool IsClosedSurface(const std::vector<Vec3>& points, const std::vector<std::int32_t>& faceCounts,
                     const std::vector<std::int32_t>& faceIndices);

}  // namespace vorlane
