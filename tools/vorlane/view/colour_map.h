// A colour map for a quantity from 0 to its largest value: dark blue through teal and green to
// yellow (like viridis), so that a greyscale print keeps the order.
#pragma once
#include "view/mesh_render.h"

namespace vorlane {

// `t` from 0 to 1; values outside are clamped, NaN gives the colour of 0.
Rgb ColourMap(double t);

}  // namespace vorlane
