// Drawing meshes side by side into one PNG with cairo: triangles projected by an orthographic
// camera, drawn back to front (painter's algorithm) and Lambert-shaded, on a light background.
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
    std::vector<Rgb> faceColors;  // one per face; empty: one colour for all
};

struct RenderView {
    double azimuthDegrees = 30.0;    // camera turned about the world's y axis
    double elevationDegrees = 15.0;  // camera raised above the x-z plane
    bool zUp = false;                // the scene's up is z (as in many DCC exports), not y
    std::vector<ScaleBar> scaleBars;
    int panelWidth = 560, panelHeight = 860;
    std::string title;
};

// All panels share one scale, so that equal sizes in the scene look equal in the picture.
// Throws ToolError if the PNG cannot be written.
void RenderPanelsToPng(const std::vector<RenderPanel>& panels, const RenderView& view, const std::string& path);

}  // namespace vorlane
