#include "view/up_axis.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace vorlane {

bool ParseUpAxis(const std::string& text, Vec3& up) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string axis = negative ? text.substr(1) : text;
    const double sign = negative ? -1.0 : 1.0;
    if (axis == "x") up = {sign, 0.0, 0.0};
    else if (axis == "y") up = {0.0, sign, 0.0};
    else if (axis == "z") up = {0.0, 0.0, sign};
    else return false;
    return true;
}

SceneAxes AxesForUp(const Vec3& up) {
    SceneAxes a;
    a.up = up;
    // Turning up by half a turn (about the viewer's right) turns the front about too.
    if (std::fabs(up.z) > 0.5) a.front = {0.0, -up.z, 0.0};
    else if (std::fabs(up.y) > 0.5) a.front = {0.0, 0.0, up.y};
    else a.front = {0.0, 0.0, up.x};
    return a;
}

SceneAxes FindAxes(const std::vector<const std::vector<Vec3>*>& points) {
    const double inf = std::numeric_limits<double>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (const std::vector<Vec3>* list : points)
        for (const Vec3& p : *list) {
            if (!IsFinite(p)) continue;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    if (!(lo.x <= hi.x)) return AxesForUp({0.0, 1.0, 0.0});
    const Vec3 e = hi - lo;
    if (e.z > 1.5 * e.x && e.z > 1.5 * e.y) return AxesForUp({0.0, 0.0, 1.0});
    return AxesForUp({0.0, 1.0, 0.0});
}

}  // namespace vorlane
