/*
 * Picks the two neighbouring colour stops around a value and blends them linearly.
 */
#include "view/colour_map.h"
#include <cmath>

namespace vorlane {

Rgb ColourMap(double t) {
    // Stops of viridis at 0, 1/4, 1/2, 3/4 and 1, linear between them.
    static const Rgb stops[5] = {{0.267, 0.005, 0.329}, {0.229, 0.322, 0.546}, {0.128, 0.567, 0.551},
                                 {0.369, 0.789, 0.383}, {0.993, 0.906, 0.144}};
    // Written as a negation so that NaN, which fails every comparison, ends here too.
    if (!(t > 0.0)) return stops[0];
    // Returning here keeps i at 3 or less below, so stops[i + 1] stays inside the table.
    if (t >= 1.0) return stops[4];
    const double at = 4.0 * t;
    // For t = 0.6, at is 2.4, so i is 2 and u is 0.4: red is 0.128 + 0.4 * 0.241, about 0.224.
    const int i = static_cast<int>(std::floor(at));
    const double u = at - i;
    const Rgb& a = stops[i];
    const Rgb& b = stops[i + 1];
    return {a.r + u * (b.r - a.r), a.g + u * (b.g - a.g), a.b + u * (b.b - a.b)};
}

}  // namespace vorlane
