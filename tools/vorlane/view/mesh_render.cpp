#include "view/mesh_render.h"
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include "view/colour_map.h"
#include "view/picture_file.h"

namespace vorlane {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kHeaderHeight = 110;  // room for the title, labels and captions above the meshes
constexpr int kMargin = 30;
constexpr int kSupersample = 2;

struct Camera {
    Vec3 right, up, toViewer;  // orthonormal; view space x = right, y = up, depth = toViewer
};

Camera MakeCamera(const RenderView& view) {
    const double az = view.azimuthDegrees * kPi / 180.0, el = view.elevationDegrees * kPi / 180.0;
    const Vec3 up = view.up, front = view.front, side = Cross(up, front);  // side: the viewer's right
    Camera c;
    c.toViewer = std::cos(el) * (std::cos(az) * front + std::sin(az) * side) + std::sin(el) * up;
    c.right = Cross(up, c.toViewer);
    c.right = (1.0 / Length(c.right)) * c.right;
    c.up = Cross(c.toViewer, c.right);
    return c;
}

Vec3 ToView(const Camera& c, Vec3 p) { return {Dot(p, c.right), Dot(p, c.up), Dot(p, c.toViewer)}; }

struct Triangle {
    Vec3 v[3];         // view space
    double shade[3];   // Lambert factor at each corner
    double depth;
    Rgb color[3];      // at each corner
};

// Light from the upper left, in front of the viewer; two-sided, since a collapsed mesh shows its inside.
double Lambert(Vec3 normal) {
    const double len = Length(normal);
    if (!(len > 0.0)) return 0.5;
    const Vec3 light = (1.0 / std::sqrt(0.36 + 0.81 + 2.56)) * Vec3{-0.6, 0.9, 1.6};
    return 0.32 + 0.68 * std::fabs(Dot((1.0 / len) * normal, light));
}

// Smooth shading: each point's normal is the area-weighted sum of its faces' normals, so that
// faceting of twisted, non-planar quads does not show as a pattern.
std::vector<double> PointShades(const std::vector<Vec3>& view, const RenderPanel& panel) {
    std::vector<Vec3> normals(view.size());
    size_t start = 0;
    for (std::int32_t count : *panel.faceCounts) {
        const std::int32_t* ids = panel.faceIndices->data() + start;
        Vec3 n;
        for (std::int32_t k = 0; k < count; ++k)  // Newell's normal of a polygon, planar or not
            n = n + Cross(view[static_cast<size_t>(ids[k])], view[static_cast<size_t>(ids[(k + 1) % count])]);
        for (std::int32_t k = 0; k < count; ++k) normals[static_cast<size_t>(ids[k])] = normals[static_cast<size_t>(ids[k])] + n;
        start += static_cast<size_t>(count);
    }
    std::vector<double> shades;
    for (const Vec3& n : normals) shades.push_back(Lambert(n));
    return shades;
}

std::vector<Triangle> Triangulate(const RenderPanel& panel, const Camera& cam) {
    std::vector<Triangle> out;
    std::vector<Vec3> view;
    for (const Vec3& p : *panel.points) view.push_back(ToView(cam, p));
    std::vector<double> shades = PointShades(view, panel);
    const bool mapped = panel.pointColors.size() == panel.points->size();
    // A colour map is barely shaded: enough to see the shape, too little to pass for a value.
    if (mapped) for (double& s : shades) s = 0.88 + 0.12 * (s - 0.32) / 0.68;
    size_t start = 0;
    for (size_t f = 0; f < panel.faceCounts->size(); ++f) {
        const std::int32_t count = (*panel.faceCounts)[f];
        for (std::int32_t k = 1; k + 1 < count; ++k) {
            Triangle t;
            const std::int32_t ids[3] = {(*panel.faceIndices)[start], (*panel.faceIndices)[start + k],
                                         (*panel.faceIndices)[start + k + 1]};
            for (int i = 0; i < 3; ++i) {
                t.v[i] = view[static_cast<size_t>(ids[i])];
                t.shade[i] = shades[static_cast<size_t>(ids[i])];
                t.color[i] = mapped                        ? panel.pointColors[static_cast<size_t>(ids[i])]
                             : !panel.faceColors.empty() ? panel.faceColors[f]
                                                         : Rgb{0.85, 0.62, 0.38};
            }
            t.depth = (t.v[0].z + t.v[1].z + t.v[2].z) / 3.0;
            out.push_back(t);
        }
        start += static_cast<size_t>(count);
    }
    // Far triangles first, so nearer ones paint over them.
    std::sort(out.begin(), out.end(), [](const Triangle& a, const Triangle& b) { return a.depth < b.depth; });
    return out;
}

void CenteredText(cairo_t* cr, const std::string& text, double cx, double baseline) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_move_to(cr, cx - ext.width / 2.0 - ext.x_bearing, baseline);
    cairo_show_text(cr, text.c_str());
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

// The bar at the right edge of a panel, from 0 at the bottom to the largest value at the top.
void DrawScaleBar(cairo_t* cr, const ScaleBar& bar, double right, double top, double height) {
    const double width = 16.0, x = right - 78.0;
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0.0, top + height, 0.0, top);
    for (int i = 0; i <= 8; ++i) {
        const Rgb c = ColourMap(i / 8.0);
        cairo_pattern_add_color_stop_rgb(ramp, i / 8.0, c.r, c.g, c.b);
    }
    cairo_rectangle(cr, x, top, width, height);
    cairo_set_source(cr, ramp);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.32);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12.0);
    cairo_move_to(cr, x - 20.0, top - 10.0);
    cairo_show_text(cr, bar.title.c_str());
    for (int i = 0; i <= 4; ++i) {
        const double y = top + height * (1.0 - i / 4.0);
        cairo_move_to(cr, x + width, y);
        cairo_line_to(cr, x + width + 4.0, y);
        cairo_stroke(cr);
        cairo_move_to(cr, x + width + 7.0, y + 4.0);
        cairo_show_text(cr, (Number(bar.largest * i / 4.0) + bar.unit).c_str());
    }
}

// Draws and writes the picture to `temp`; every cairo object is gone when it returns.
bool Render(const std::vector<RenderPanel>& panels, const RenderView& view, const std::string& temp) {
    const Camera cam = MakeCamera(view);
    std::vector<std::vector<Triangle>> tris;
    double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const RenderPanel& p : panels) {
        tris.push_back(Triangulate(p, cam));
        for (const Vec3& q : *p.points) {
            const Vec3 v = ToView(cam, q);
            if (!IsFinite(v)) continue;
            minX = std::min(minX, v.x); maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y); maxY = std::max(maxY, v.y);
        }
    }
    const int width = view.panelWidth * static_cast<int>(panels.size());
    const int height = view.panelHeight;
    // Room at the right for a scale bar, kept in every panel so that all share one scale.
    const double barRoom = view.scaleBars.empty() ? 0.0 : 100.0;
    const double drawW = view.panelWidth - 2.0 * kMargin - barRoom, drawH = height - kHeaderHeight - 2.0 * kMargin;
    const double spanX = std::max(maxX - minX, 1e-12), spanY = std::max(maxY - minY, 1e-12);
    const double scale = std::min(drawW / spanX, drawH / spanY);
    const double midX = (minX + maxX) / 2.0, midY = (minY + maxY) / 2.0;

    // Drawn at twice the size, then reduced: mesh patterns are not antialiased, so this smooths their edges.
    using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;
    using Context = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;
    Surface big(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSupersample * width, kSupersample * height),
                cairo_surface_destroy);
    Context bigContext(cairo_create(big.get()), cairo_destroy);
    cairo_t* cr = bigContext.get();
    cairo_scale(cr, kSupersample, kSupersample);
    cairo_set_source_rgb(cr, 0.965, 0.961, 0.945);
    cairo_paint(cr);
    if (!view.title.empty()) {
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.37);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 17.0);
        CenteredText(cr, view.title, width / 2.0, 30.0);
    }
    for (size_t i = 0; i < panels.size(); ++i) {
        const double cx = view.panelWidth * (i + 0.5);
        const double meshX = cx - barRoom / 2.0;
        const double cy = kHeaderHeight + kMargin + drawH / 2.0;
        cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 26.0);
        CenteredText(cr, panels[i].label, cx, 72.0);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 15.0);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.32);
        CenteredText(cr, panels[i].caption, cx, 98.0);
        // One mesh pattern of Gouraud-shaded triangles; its patches paint in the order added,
        // far ones first.
        cairo_pattern_t* mesh = cairo_pattern_create_mesh();
        for (const Triangle& t : tris[i]) {
            if (!IsFinite(t.v[0]) || !IsFinite(t.v[1]) || !IsFinite(t.v[2])) continue;
            cairo_mesh_pattern_begin_patch(mesh);
            for (int k = 0; k < 3; ++k) {
                const double x = meshX + (t.v[k].x - midX) * scale, y = cy - (t.v[k].y - midY) * scale;
                if (k == 0) cairo_mesh_pattern_move_to(mesh, x, y); else cairo_mesh_pattern_line_to(mesh, x, y);
            }
            // A three-sided patch has a fourth corner on its first; it must carry the first's colour.
            for (int k = 0; k < 4; ++k) {
                const Rgb& c = t.color[k % 3];
                const double shade = t.shade[k % 3];
                cairo_mesh_pattern_set_corner_color_rgb(mesh, static_cast<unsigned>(k), std::min(1.0, c.r * shade),
                                                        std::min(1.0, c.g * shade), std::min(1.0, c.b * shade));
            }
            cairo_mesh_pattern_end_patch(mesh);
        }
        cairo_set_source(cr, mesh);
        cairo_paint(cr);
        cairo_pattern_destroy(mesh);
        for (const ScaleBar& bar : view.scaleBars)
            if (bar.panel == i)
                DrawScaleBar(cr, bar, view.panelWidth * (i + 1.0), kHeaderHeight + kMargin + 20.0,
                             std::min(300.0, drawH - 40.0));
    }
    if (panels.size() > 1) {  // a thin divider between panels
        cairo_set_source_rgb(cr, 0.82, 0.82, 0.80);
        cairo_set_line_width(cr, 1.0);
        for (size_t i = 1; i < panels.size(); ++i) {
            cairo_move_to(cr, view.panelWidth * i + 0.5, kHeaderHeight - 60.0);
            cairo_line_to(cr, view.panelWidth * i + 0.5, height - kMargin);
        }
        cairo_stroke(cr);
    }
    cairo_surface_flush(big.get());

    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(context.get(), 1.0 / kSupersample, 1.0 / kSupersample);
    cairo_set_source_surface(context.get(), big.get(), 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(context.get()), CAIRO_FILTER_GOOD);
    cairo_paint(context.get());
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), temp.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

void RenderPanelsToPng(const std::vector<RenderPanel>& panels, const RenderView& view, const std::string& path) {
    FinishPicture(Render(panels, view, PicturePartPath(path)), path);
}

}  // namespace vorlane
