// Which way is up in a scene, for pictures and the page: one of the six axis directions, from
// the user (--up), the file, or the world-space points that are drawn, and which way the
// character faces then.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "rig/vec3.h"

namespace vorlane {

struct SceneAxes {
    Vec3 up{0.0, 1.0, 0.0};
    Vec3 front{0.0, 0.0, 1.0};  // perpendicular to up: from the character towards its viewer
};

// "x", "y", "z", "-x", "-y" or "-z"; false for anything else.
bool ParseUpAxis(const std::string& text, Vec3& up);

// The word ParseUpAxis reads for an axis direction ("y", "-z"); "?" for any other vector.
std::string UpAxisWord(const Vec3& up);

// The axes for an up direction: a character made with y up faces +z (glTF's, and most
// exporters', convention), one made with z up faces -y; the others turn with them.
SceneAxes AxesForUp(const Vec3& up);

// Up is the axis along which the points stand on the ground at the origin (they run from
// about 0 upwards along it, and across 0 along the other two), as characters are mostly
// made; else z when the points reach clearly furthest along it (half as far again as along
// either other axis), as a standing character is taller than wide and deep; else y, the most
// common convention. Only y and z are found (tools that export with another up use z);
// `points` are world-space points of the frames drawn, any number of lists.
SceneAxes FindAxes(const std::vector<const std::vector<Vec3>*>& points);

// `option` (--up's word) when it is one, else the up the file declares, else FindAxes(points):
// the user knows best, and a file that says which way is up needs no guess.
SceneAxes ChooseAxes(const std::string& option, const std::optional<Vec3>& declared,
                     const std::vector<const std::vector<Vec3>*>& points);

}  // namespace vorlane
