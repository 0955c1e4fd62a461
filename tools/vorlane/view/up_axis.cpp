/*
 * Turns an up direction, given as a word, a declared vector or a cloud of points, into a pair of
 * up and front axes. ChooseAxes tries these sources in that order, and whichever wins passes
 * through AxesForUp, so front is derived from up in one place. Nothing is kept between calls.
 */
#include "view/up_axis.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace vorlane {

// `up` is written only on success, so a caller's value survives a failed parse; a lone "-" or
// "--x" fails.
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

std::string UpAxisWord(const Vec3& up) {
    for (const char* word : {"x", "y", "z", "-x", "-y", "-z"}) {
        Vec3 axis;
        ParseUpAxis(word, axis);
        // The match is exact, so a direction even slightly off its axis gives "?".
        if (axis.x == up.x && axis.y == up.y && axis.z == up.z) return word;
    }
    return "?";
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
    // With no finite point the bounds are still inverted infinities, so this returns before they
    // are subtracted.
    if (!(lo.x <= hi.x)) return AxesForUp({0.0, 1.0, 0.0});
    const Vec3 e = hi - lo;
    // Standing on the ground at the origin: one axis runs from about 0 up, the others across 0.
    const double l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    int grounded = -1, count = 0;
    for (int a = 0; a < 3; ++a) {
        const double extent = h[a] - l[a];
        // For z from 0.01 to 1.8, 0.01 is within 0.02 * 1.79 = 0.036, so z counts as grounded.
        const bool onGround = extent > 0.0 && std::fabs(l[a]) <= 0.02 * extent;
        bool othersAcross = true;
        for (int b = 0; b < 3; ++b)
            if (b != a) othersAcross = othersAcross && l[b] < -0.1 * (h[b] - l[b]) && h[b] > 0.1 * (h[b] - l[b]);
        if (onGround && othersAcross) grounded = a, ++count;
    }
    // A grounded x is not accepted as up and falls through to the comparison of extents.
    if (count == 1 && grounded != 0) return AxesForUp(grounded == 2 ? Vec3{0.0, 0.0, 1.0} : Vec3{0.0, 1.0, 0.0});
    if (e.z > 1.5 * e.x && e.z > 1.5 * e.y) return AxesForUp({0.0, 0.0, 1.0});
    return AxesForUp({0.0, 1.0, 0.0});
}

SceneAxes ChooseAxes(const std::string& option, const std::optional<Vec3>& declared,
                     const std::vector<const std::vector<Vec3>*>& points) {
    Vec3 up;
    if (!option.empty() && ParseUpAxis(option, up)) return AxesForUp(up);
    if (declared) return AxesForUp(*declared);
    return FindAxes(points);
}

}  // namespace vorlane
