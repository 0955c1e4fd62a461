// Conversions between the tool's value types and the host SDK's.
#pragma once
#include <vector>
#include "rig/mat4.h"
#include "simhost/host.h"

namespace vorlane {

// Both sides store rows with row vectors, so the entries copy one to one.
XSI::MATH::CTransformation ToTransformation(const Mat4& m);
std::vector<XSI::MATH::CVector3> ToHostPoints(const std::vector<Vec3>& points);
std::vector<Vec3> FromHostPoints(const std::vector<XSI::MATH::CVector3>& points);

}  // namespace vorlane
