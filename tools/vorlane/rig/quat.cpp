#include "rig/quat.h"
#include <cmath>

namespace vorlane {

Quat Normalized(Quat q) {
    const double len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (!(len > 0.0)) return Quat{};
    return {q.w / len, q.x / len, q.y / len, q.z / len};
}

Quat Mul(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Quat AxisAngle(double ax, double ay, double az, double radians) {
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    const double s = std::sin(radians / 2.0) / len;
    return {std::cos(radians / 2.0), ax * s, ay * s, az * s};
}

Quat Slerp(Quat a, Quat b, double u) {
    double dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    if (dot < 0.0) {  // q and -q are the same rotation; take the shorter arc
        b = {-b.w, -b.x, -b.y, -b.z};
        dot = -dot;
    }
    double ka = 1.0 - u, kb = u;
    if (dot < 0.9995) {  // near-parallel keys fall back to a normalised lerp, which is then exact enough
        const double theta = std::acos(dot);
        const double s = std::sin(theta);
        ka = std::sin((1.0 - u) * theta) / s;
        kb = std::sin(u * theta) / s;
    }
    return Normalized({ka * a.w + kb * b.w, ka * a.x + kb * b.x, ka * a.y + kb * b.y, ka * a.z + kb * b.z});
}

}  // namespace vorlane
