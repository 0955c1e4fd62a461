// Drawing meshes side by side into one PNG with cairo: triangles projected by an orthographic
// camera, drawn back to front (painter's algorithm) and Lambert-shaded (or, for a colour map,
// barely shaded, so that the colour means the value only), on a light background.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "rig/vec3.h"

namespace vorlane {

struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0;
};

// A vertical bar beside a panel's mesh showing the colour map from 0 to `largest`.
struct ScaleBar {
    size_t panel = 0;
    std::string title;  // above the bar, say "distance"
    double largest = 0.0;
    std::string unit;   // after the numbers
};

struct RenderPanel {
    std::string label;    // large, above the mesh
    std::string caption;  // smaller, under the label
    const std::vector<Vec3>* points = nullptr;
    const std::vector<std::int32_t>* faceCounts = nullptr;
    const std::vector<std::int32_t>* faceIndices = nullptr;
    std::vector<Rgb> faceColors;   // one per face, shaded; empty: one colour for all
    std::vector<Rgb> pointColors;  // one per point, a colour map blended across each face and barely shaded
};

struct RenderView {
    Vec3 up{0.0, 1.0, 0.0};          // the scene's up, a unit axis
    Vec3 front{0.0, 0.0, 1.0};       // unit, perpendicular to up: from the character towards its viewer
    double azimuthDegrees = 20.0;    // camera turned about `up` from `front`, towards the character's left
    double elevationDegrees = 10.0;  // camera raised towards `up`
    std::vector<ScaleBar> scaleBars;
    int panelWidth = 560, panelHeight = 860;
    std::string title;
};

// All panels share one scale, so that equal sizes in the scene look equal in the picture.
// Throws ToolError if the PNG cannot be written.
void RenderPanelsToPng(const std::vector<RenderPanel>& panels, const RenderView& view, const std::string& path);

}  // namespace vorlane
