// Running a model through the simulated host with the built plug-in, for the tests.
#pragma once
#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>
#include "session/deform_session.h"
#include "rig/vec3.h"

namespace vorlane_test {

// Collects what the host log and the tool report, so a failing test can show it.
struct QuietRelay {
    std::ostringstream text;
    vorlane::HostLogRelay relay{text};
};

inline std::vector<vorlane::Method> Methods(vorlane::Method m) { return {m}; }

// Length of the diagonal of the points' bounding box: the scale for relative tolerances.
inline double Size(const std::vector<vorlane::Vec3>& points) {
    vorlane::Vec3 lo = points.front(), hi = points.front();
    for (const vorlane::Vec3& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return std::max(vorlane::Length(hi - lo), 1e-12);
}

inline double Distance(vorlane::Vec3 a, vorlane::Vec3 b) { return vorlane::Length(a - b); }

}  // namespace vorlane_test
