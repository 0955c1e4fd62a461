/*
 * Turns a run's deformed points and its measured comparison into PNG pictures: three-panel mesh
 * renders and a chart over the frames. The renders share one path: the meshes are joined into one
 * surface, distances become one colour per point, and the panels go with a view to
 * RenderPanelsToPng. The panels point into the joined surfaces, so those stay alive as locals
 * until that call returns. Colours are listed in the same order as the joined points, so a colour
 * finds its point by position alone. The argument f is an index into the comparison's frames, not
 * a frame number.
 */
#include "compare/compare_pictures.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include "view/colour_map.h"
#include "view/line_plot.h"
#include "view/mesh_render.h"
#include "method_names.h"

namespace vorlane {
namespace {

// Stands in for the colour map where there is no distance worth mapping: the methods agree, or the
// top of the map is not above 0.
const Rgb kNeutral{0.74, 0.74, 0.72};

// Every mesh in one list of points and faces, so that one panel shows the whole character.
struct Surface {
    std::vector<Vec3> points;
    // Corners per face, then the corners of all faces end to end; the indices count into the
    // joined points, not into one mesh's.
    std::vector<std::int32_t> faceCounts, faceIndices;
};

Surface Combine(const std::vector<ComparedMesh>& meshes, const FramePoints& points) {
    Surface s;
    for (size_t m = 0; m < meshes.size(); ++m) {
        // Taken before this mesh's points go in, so that it counts those of the earlier meshes
        // alone. After a first mesh of 8 points, index 3 of the second becomes 11.
        const auto offset = static_cast<std::int32_t>(s.points.size());
        s.points.insert(s.points.end(), points[m].begin(), points[m].end());
        s.faceCounts.insert(s.faceCounts.end(), meshes[m].faceCounts->begin(), meshes[m].faceCounts->end());
        for (std::int32_t i : *meshes[m].faceIndices) s.faceIndices.push_back(i + offset);
    }
    return s;
}

// The faces all of whose corners lie within `radius` of `centre` (in `near`'s points), for
// both surfaces, which share their faces.
void Crop(const Surface& near, const Vec3& centre, double radius, std::vector<std::int32_t>& counts,
          std::vector<std::int32_t>& indices) {
    // Faces can differ in corner count, so a face's first corner is found by a running sum, which
    // has to advance past rejected faces too.
    size_t start = 0;
    for (std::int32_t count : near.faceCounts) {
        bool inside = true;
        for (std::int32_t k = 0; k < count && inside; ++k)
            inside = Length(near.points[static_cast<size_t>(near.faceIndices[start + static_cast<size_t>(k)])] - centre) <= radius;
        if (inside) {
            counts.push_back(count);
            // The indices are copied unchanged, so the cropped faces still need the full point
            // list.
            indices.insert(indices.end(), near.faceIndices.begin() + static_cast<std::ptrdiff_t>(start),
                           near.faceIndices.begin() + static_cast<std::ptrdiff_t>(start) + count);
        }
        start += static_cast<size_t>(count);
    }
}

// The surface's normal at point `p`: the sum of its faces' (Newell) normals.
Vec3 PointNormal(const Surface& s, size_t p) {
    // The cross products of consecutive corners add up to twice the face's area along its normal,
    // so larger faces weigh more: a unit square gives length 2. The sum is not normalised and can
    // cancel to zero, which the caller has to check.
    Vec3 n;
    size_t start = 0;
    for (std::int32_t count : s.faceCounts) {
        const std::int32_t* ids = s.faceIndices.data() + start;
        bool has = false;
        for (std::int32_t k = 0; k < count; ++k) has = has || static_cast<size_t>(ids[k]) == p;
        if (has)
            for (std::int32_t k = 0; k < count; ++k)
                n = n + Cross(s.points[static_cast<size_t>(ids[k])], s.points[static_cast<size_t>(ids[(k + 1) % count])]);
        start += static_cast<size_t>(count);
    }
    return n;
}

// NaN marks a mesh without a volume; a ratio of 0.973 reads "volume 97.3 % of the bind pose".
std::string VolumeCaption(double ratio) {
    if (std::isnan(ratio)) return "not closed: no volume";
    char text[64];
    std::snprintf(text, sizeof text, "volume %.1f %% of the bind pose", 100.0 * ratio);
    return text;
}

}  // namespace

// The run's largest distance can itself be 0; DistancePointColours then falls back to the neutral
// colour instead of dividing by it.
PictureLook MakePictureLook(const MethodComparison& c, const SceneAxes& axes, double colorMax) {
    PictureLook look;
    look.axes = axes;
    look.colorMax = colorMax > 0.0 ? colorMax : c.largest;
    return look;
}

// Both arguments need the same meshes and point counts, since the loops take their sizes from
// `dqs`. A distance of 0.5 with a `colorMax` of 2 asks the map for 0.25.
std::vector<Rgb> DistancePointColours(const FramePoints& lbs, const FramePoints& dqs, double colorMax, bool agree) {
    std::vector<Rgb> colours;
    for (size_t m = 0; m < dqs.size(); ++m)
        for (size_t p = 0; p < dqs[m].size(); ++p)
            colours.push_back(agree || !(colorMax > 0.0) ? kNeutral : ColourMap(Length(dqs[m][p] - lbs[m][p]) / colorMax));
    return colours;
}

void RenderFramePicture(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, size_t f,
                        const FramePoints& lbs, const FramePoints& dqs, const PictureLook& look,
                        const std::string& title, const std::string& path) {
    const Surface lbsSurface = Combine(meshes, lbs), dqsSurface = Combine(meshes, dqs);
    const double largest = LargestDistance(c, f);
    // Decided by the top of the run's colour map, not by this frame, whereas the caption below
    // goes by the frame's own largest distance. A quiet frame of a differing run thus keeps its
    // colours and scale bar while its caption says that the methods agree.
    const bool agree = look.colorMax < c.agreement;
    char caption[160];
    if (largest < c.agreement)
        std::snprintf(caption, sizeof caption, "largest %.3g: they agree to within %.3g", largest, c.agreement);
    else
        std::snprintf(caption, sizeof caption, "largest %.3g (%.2f %% of the model's size)", largest,
                      c.modelSize > 0.0 ? 100.0 * largest / c.modelSize : 0.0);

    // The distances are painted on the dual quaternion surface, and just that third panel gets
    // point colours.
    std::vector<RenderPanel> panels(3);
    panels[0] = {kLinearTitle, VolumeCaption(ClosedVolume(c, f, false)), &lbsSurface.points, &lbsSurface.faceCounts,
                 &lbsSurface.faceIndices, {}, {}};
    panels[1] = {kDualQuaternionTitle, VolumeCaption(ClosedVolume(c, f, true)), &dqsSurface.points,
                 &dqsSurface.faceCounts, &dqsSurface.faceIndices, {}, {}};
    panels[2] = {"Distance between them", caption, &dqsSurface.points, &dqsSurface.faceCounts, &dqsSurface.faceIndices,
                 {}, DistancePointColours(lbs, dqs, look.colorMax, agree)};
    RenderView view;
    if (!agree) {
        ScaleBar bar;
        bar.panel = 2;
        bar.title = "distance";
        bar.largest = look.colorMax;
        view.scaleBars.push_back(bar);
    }
    view.title = title;
    view.up = look.axes.up;
    view.front = look.axes.front;
    RenderPanelsToPng(panels, view, path);
}

bool RenderCloseUp(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, size_t f, const FramePoints& lbs,
                   const FramePoints& dqs, const PictureLook& look, const std::string& title, const std::string& path) {
    // Tests both the top of the map and the run as a whole, so past this line the colours can be
    // asked for with `agree` false.
    if (look.colorMax < c.agreement || c.Agree()) return false;
    const Surface lbsSurface = Combine(meshes, lbs), dqsSurface = Combine(meshes, dqs);
    // Starting below 0 lets the first point win even at distance 0, and the strict comparison
    // keeps the earliest of equal points. With no points at all, `largest` stays at -1 and the
    // check after the loop returns false.
    size_t worst = 0;
    double largest = -1.0;
    for (size_t p = 0; p < dqsSurface.points.size(); ++p) {
        const double d = Length(dqsSurface.points[p] - lbsSurface.points[p]);
        if (d > largest) largest = d, worst = p;
    }
    if (!(largest > 0.0)) return false;
    // A ball of a sixth of the model's size about the worst point, seen along its surface's normal.
    const double radius = c.modelSize / 6.0;
    // Full copies of the points with no faces yet, so that the indices Crop hands over stay valid.
    Surface lbsNear{lbsSurface.points, {}, {}}, dqsNear{dqsSurface.points, {}, {}};
    Crop(dqsSurface, dqsSurface.points[worst], radius, dqsNear.faceCounts, dqsNear.faceIndices);
    // On a coarse mesh each face at the worst point may have a corner outside the ball, which
    // leaves nothing to draw.
    if (dqsNear.faceCounts.empty()) return false;
    // The linear surface takes the faces chosen on the other one, so both panels show the same
    // patch even where its linear points lie outside the ball.
    lbsNear.faceCounts = dqsNear.faceCounts;
    lbsNear.faceIndices = dqsNear.faceIndices;
    // Only the cropped faces' points frame the view.
    std::vector<bool> used(dqsSurface.points.size(), false);
    for (std::int32_t i : dqsNear.faceIndices) used[static_cast<size_t>(i)] = true;
    // Unused points are moved onto the worst point rather than erased: that keeps them from
    // widening the view, and the list keeps its length, so indices and point colours still match.
    for (size_t p = 0; p < used.size(); ++p)
        if (!used[p]) lbsNear.points[p] = dqsNear.points[p] = dqsSurface.points[worst];

    RenderView view;
    view.up = look.axes.up;
    view.front = look.axes.front;
    view.azimuthDegrees = 0.0;
    view.elevationDegrees = 0.0;
    Vec3 n = PointNormal(dqsSurface, worst);
    // Without a usable normal the view stays level and looks from the run's front.
    if (Length(n) > 0.0) {
        n = (1.0 / Length(n)) * n;
        const double upward = Dot(n, view.up);
        const Vec3 across = n - upward * view.up;
        // With `up` of unit length, this is the cosine of the normal's elevation. Below 0.17,
        // within about 10 degrees of straight up or down, the sideways part is too small to give a
        // steady heading, so the run's front is kept.
        if (Length(across) > 0.17) view.front = (1.0 / Length(across)) * across;
        // The inner clamp keeps round-off just past 1 from making asin return NaN; the outer one
        // holds the camera short of straight up or down. An upward part of 0.5 gives 30 degrees.
        view.elevationDegrees = std::clamp(std::asin(std::clamp(upward, -1.0, 1.0)) * 180.0 / 3.14159265358979323846, -80.0, 80.0);
    }
    char caption[96];
    std::snprintf(caption, sizeof caption, "frame %d: largest %.3g, within %.3g of it", c.frames[f], largest, radius);
    std::vector<RenderPanel> panels(3);
    panels[0] = {kLinearTitle, "close up", &lbsNear.points, &lbsNear.faceCounts, &lbsNear.faceIndices, {}, {}};
    panels[1] = {kDualQuaternionTitle, "close up", &dqsNear.points, &dqsNear.faceCounts, &dqsNear.faceIndices, {}, {}};
    // Each joined surface is passed as if it were a single mesh. The distances come from the
    // uncropped points, since the moved ones would all measure 0.
    panels[2] = {"Distance between them", caption, &dqsNear.points, &dqsNear.faceCounts, &dqsNear.faceIndices, {},
                 DistancePointColours({lbsSurface.points}, {dqsSurface.points}, look.colorMax, false)};
    ScaleBar bar;
    bar.panel = 2;
    bar.title = "distance";
    bar.largest = look.colorMax;
    view.scaleBars.push_back(bar);
    view.title = title;
    RenderPanelsToPng(panels, view, path);
    return true;
}

void RenderJumpPicture(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, size_t f,
                       const FramePoints& before, const FramePoints& after, const std::string& method,
                       const PictureLook& look, const std::string& title, const std::string& path) {
    const Surface was = Combine(meshes, before), is = Combine(meshes, after);
    // This step's own largest movement tops the colour map here instead of `look.colorMax`,
    // because a step between frames is another quantity than the distance between methods.
    double moved = 0.0;
    for (size_t m = 0; m < after.size(); ++m)
        for (size_t p = 0; p < after[m].size(); ++p) moved = std::max(moved, Length(after[m][p] - before[m][p]));
    char caption[96];
    std::snprintf(caption, sizeof caption, "a point moves up to %.3g", moved);
    std::vector<RenderPanel> panels(3);
    // Reads the frame before, so f = 0 would index outside the list.
    panels[0] = {method, "frame " + std::to_string(c.frames[f - 1]), &was.points, &was.faceCounts, &was.faceIndices, {}, {}};
    panels[1] = {method, "frame " + std::to_string(c.frames[f]), &is.points, &is.faceCounts, &is.faceIndices, {}, {}};
    panels[2] = {"Step from the frame before", caption, &is.points, &is.faceCounts, &is.faceIndices, {},
                 DistancePointColours(before, after, moved, false)};
    RenderView view;
    ScaleBar bar;
    bar.panel = 2;
    bar.title = "step";
    bar.largest = moved;
    view.scaleBars.push_back(bar);
    view.title = title;
    view.up = look.axes.up;
    view.front = look.axes.front;
    RenderPanelsToPng(panels, view, path);
}

void RenderComparePlot(const MethodComparison& c, const std::string& path) {
    std::vector<PlotChart> charts(1);
    charts[0].title = c.Agree() ? "Largest distance between the methods: they agree" : "Largest distance between the methods";
    charts[0].valueLabel = "distance (model units)";
    charts[0].fromZero = true;
    PlotSeries distance{"all meshes", {}, {0.13, 0.45, 0.62}};
    // One value per frame, in the order of `c.frames`, which is handed to the plot as the
    // horizontal axis.
    for (size_t f = 0; f < c.frames.size(); ++f) distance.values.push_back(LargestDistance(c, f));
    charts[0].series.push_back(distance);
    char agreement[96];
    std::snprintf(agreement, sizeof agreement, "agree below %.3g", c.agreement);
    charts[0].lines.push_back({c.agreement, agreement});

    // One closed mesh is enough for the volume chart; with none there is no ratio to draw, and the
    // plot has the distance chart alone.
    bool anyClosed = false;
    for (const MeshSummary& s : c.meshes) anyClosed = anyClosed || s.closed;
    if (anyClosed) {
        PlotChart volume;
        volume.title = "Volume of the closed meshes";
        volume.valueLabel = "% of the bind pose";
        volume.minSpan = 0.2;  // round-off of a kept volume stays a flat line at 100
        PlotSeries lbs{kLinearName, {}, {0.85, 0.50, 0.20}}, dqs{kDualQuaternionName, {}, {0.20, 0.55, 0.30}};
        for (size_t f = 0; f < c.frames.size(); ++f) {
            lbs.values.push_back(100.0 * ClosedVolume(c, f, false));
            dqs.values.push_back(100.0 * ClosedVolume(c, f, true));
        }
        volume.series = {lbs, dqs};
        charts.push_back(volume);
    }
    // `jumpFrames` holds indices while the plot is given frame numbers: with frames 10, 12, 14, a
    // jump at index 2 is marked at 14.
    std::vector<int> marked;
    for (size_t f : c.jumpFrames) marked.push_back(c.frames[f]);
    PlotToPng(c.frames, charts, marked, "red lines: frames where a method jumps (a flip past 180\u00b0, or the animation itself)", path);
}

}  // namespace vorlane
