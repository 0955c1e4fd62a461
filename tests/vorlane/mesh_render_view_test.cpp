// The renderer's view options that the comparison's pictures use: a scene standing on z shown
// upright, and the scale bar of the colour map drawn beside the mesh, 0 at the bottom.
#include <gtest/gtest.h>
#include <cairo.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include "test_paths.h"
#include "view/colour_map.h"
#include "view/mesh_render.h"

using vorlane::Vec3;

namespace {

// A box of 0.2 × 0.2 × 2, long along z, quads facing outwards.
struct TallBox {
    std::vector<Vec3> points = {{-.1, -.1, -1}, {.1, -.1, -1}, {.1, .1, -1}, {-.1, .1, -1},
                                {-.1, -.1, 1},  {.1, -.1, 1},  {.1, .1, 1},  {-.1, .1, 1}};
    std::vector<std::int32_t> counts = {4, 4, 4, 4, 4, 4};
    std::vector<std::int32_t> faces = {0, 3, 2, 1, 4, 5, 6, 7, 0, 1, 5, 4, 2, 3, 7, 6, 1, 2, 6, 5, 0, 4, 7, 3};
};

struct Extent {
    int width = 0, height = 0;
};

// Width and height of what is not background in columns [fromX, toX) below the header.
Extent MeshExtent(const std::string& png, int fromX, int toX) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    const int height = cairo_image_surface_get_height(s), stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int x0 = toX, x1 = -1, y0 = height, y1 = -1;
    for (int y = 120; y < height; ++y)
        for (int x = fromX; x < toX; ++x) {
            const uint32_t px = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            const int r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
            if (std::abs(r - 246) + std::abs(g - 245) + std::abs(b - 241) > 30) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    cairo_surface_destroy(s);
    return x1 < 0 ? Extent{} : Extent{x1 - x0 + 1, y1 - y0 + 1};
}

uint32_t PixelAt(const std::string& png, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    const uint32_t px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                         y * cairo_image_surface_get_stride(s))[x] & 0xffffff;
    cairo_surface_destroy(s);
    return px;
}

uint32_t Packed(vorlane::Rgb c) {
    auto byte = [](double v) { return static_cast<uint32_t>(v * 255.0 + 0.5); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

bool Near(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) d += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    return d <= 12;
}

}  // namespace

TEST(MeshRenderView, SceneStandingOnZIsDrawnUprightWithZAsItsUp) {
    const std::string dir = vorlane_test::ScratchDir();
    const TallBox box;
    const std::vector<vorlane::RenderPanel> panels = {{"box", "", &box.points, &box.counts, &box.faces, {}, {}}};
    vorlane::RenderView view;
    view.azimuthDegrees = 0.0;
    view.elevationDegrees = 0.0;
    vorlane::RenderPanelsToPng(panels, view, dir + "/y_up.png");
    view.up = {0.0, 0.0, 1.0};
    view.front = {0.0, -1.0, 0.0};
    vorlane::RenderPanelsToPng(panels, view, dir + "/z_up.png");
    const Extent lying = MeshExtent(dir + "/y_up.png", 0, view.panelWidth);
    const Extent upright = MeshExtent(dir + "/z_up.png", 0, view.panelWidth);
    // Seen from the front with y up, the box's z points at the camera: a small square.
    EXPECT_LT(std::abs(lying.width - lying.height), 4) << lying.width << " x " << lying.height;
    // With z up it stands ten times as tall as it is wide.
    EXPECT_NEAR(static_cast<double>(upright.height) / upright.width, 10.0, 1.0) << upright.width << " x " << upright.height;
}

TEST(MeshRenderView, ScaleBarRunsFromTheMapsFirstColourAtTheBottomToItsLastAtTheTop) {
    const std::string dir = vorlane_test::ScratchDir();
    const TallBox box;
    const std::vector<vorlane::RenderPanel> panels = {{"box", "", &box.points, &box.counts, &box.faces, {}, {}}};
    vorlane::RenderView view;
    vorlane::ScaleBar bar;
    bar.title = "distance";
    bar.largest = 2.0;
    view.scaleBars.push_back(bar);
    vorlane::RenderPanelsToPng(panels, view, dir + "/bar.png");
    // The bar: 16 wide, 78 from the panel's right edge, 300 tall from 20 below the drawing's top.
    const int x = view.panelWidth - 78 + 8, top = 110 + 30 + 20;
    const std::string png = dir + "/bar.png";
    for (const double t : {0.0, 0.5, 1.0}) {
        const uint32_t px = PixelAt(png, x, top + static_cast<int>(299.0 * (1.0 - t)));
        EXPECT_TRUE(Near(px, Packed(vorlane::ColourMap(t)))) << "at " << t << ": " << std::hex << px;
    }
}
