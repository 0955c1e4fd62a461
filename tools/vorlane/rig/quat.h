// Quat: a rotation quaternion (w, x, y, z), w the scalar part, for sampling animation keys.
#pragma once

namespace vorlane {

struct Quat {
    double w = 1.0, x = 0.0, y = 0.0, z = 0.0;
};

Quat Normalized(Quat q);
// The rotation that applies b first, then a (Hamilton product a · b).
Quat Mul(Quat a, Quat b);
Quat AxisAngle(double ax, double ay, double az, double radians);
// Shortest-path spherical interpolation of unit quaternions, u in [0, 1].
Quat Slerp(Quat a, Quat b, double u);

}  // namespace vorlane
