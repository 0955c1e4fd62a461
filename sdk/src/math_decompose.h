// Splitting the upper 3×3 block of a row-vector matrix into a rotation and per-axis scaling.
#pragma once
#include "xsi_quaternion.h"
#include "xsi_vector3.h"

namespace XSI {
namespace MATH {
namespace detail {

// block[r][c] acts on row vectors (p' = p · block). Gives the unit quaternion of the proper
// rotation nearest to the block (nearest to −block when the block mirrors), and the scaling
// s with s_i = row i of the block · row i of that rotation; for a block diag(s) · R that is
// exactly s. A zero or non-finite block gives the identity rotation.
void SplitRotationScaling(const double block[3][3], CQuaternion& rotation, CVector3& scaling);

// The row-vector 3×3 rotation block of a unit quaternion.
void RotationBlock(const CQuaternion& q, double block[3][3]);

}  // namespace detail
}  // namespace MATH
}  // namespace XSI
