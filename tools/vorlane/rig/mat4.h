// Mat4: an affine 4×4 transform in the host's convention: row by row, points are row vectors
// (p' = p · M), translation in row 3, and Mul(a, b) applies a first.
#pragma once
#include <vector>
#include "rig/quat.h"
#include "rig/vec3.h"

namespace vorlane {

struct Mat4 {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

Mat4 Mul(const Mat4& a, const Mat4& b);  // a · b: a applies first
// Inverse of an affine matrix; throws ToolError if its 3×3 block is singular or not finite.
Mat4 InverseAffine(const Mat4& a);
Vec3 Apply(Vec3 p, const Mat4& a);  // p · a
std::vector<Vec3> Apply(std::vector<Vec3> points, const Mat4& a);  // every point · a
// Scaling, then rotation, then translation (the order of a node's local transform).
Mat4 FromScaleRotationTranslation(Vec3 s, Quat q, Vec3 t);
Mat4 Translation(double x, double y, double z);  // the identity moved by (x, y, z)
// A matrix given in column-vector convention (translation in the last column), as assimp stores it.
Mat4 FromColumnConvention(const double rowMajor[16]);
bool IsFinite(const Mat4& a);
double MaxAbsDifference(const Mat4& a, const Mat4& b);

}  // namespace vorlane
