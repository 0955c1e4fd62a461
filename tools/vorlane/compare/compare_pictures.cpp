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

const Rgb kNeutral{0.74, 0.74, 0.72};

// Every mesh in one list of points and faces, so that one panel shows the whole character.
struct Surface {
    std::vector<Vec3> points;
    std::vector<std::int32_t> faceCounts, faceIndices;
};

Surface Combine(const std::vector<ComparedMesh>& meshes, const FramePoints& points) {
    Surface s;
    for (size_t m = 0; m < meshes.size(); ++m) {
        const auto offset = static_cast<std::int32_t>(s.points.size());
        s.points.insert(s.points.end(), points[m].begin(), points[m].end());
        s.faceCounts.insert(s.faceCounts.end(), meshes[m].faceCounts->begin(), meshes[m].faceCounts->end());
        for (std::int32_t i : *meshes[m].faceIndices) s.faceIndices.push_back(i + offset);
    }
    return s;
}

std::string VolumeCaption(double ratio) {
    if (std::isnan(ratio)) return "not closed: no volume";
    char text[64];
    std::snprintf(text, sizeof text, "volume %.1f %% of the bind pose", 100.0 * ratio);
    return text;
}

}  // namespace

PictureLook MakePictureLook(const MethodComparison& c, const SceneAxes& axes, double colorMax) {
    PictureLook look;
    look.axes = axes;
    look.colorMax = colorMax > 0.0 ? colorMax : c.largest;
    return look;
}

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
    const bool agree = look.colorMax < c.agreement;
    char caption[160];
    if (largest < c.agreement)
        std::snprintf(caption, sizeof caption, "largest %.3g: they agree to within %.3g", largest, c.agreement);
    else
        std::snprintf(caption, sizeof caption, "largest %.3g (%.2f %% of the model's size)", largest,
                      c.modelSize > 0.0 ? 100.0 * largest / c.modelSize : 0.0);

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

void RenderComparePlot(const MethodComparison& c, const std::string& path) {
    std::vector<PlotChart> charts(1);
    charts[0].title = c.Agree() ? "Largest distance between the methods: they agree" : "Largest distance between the methods";
    charts[0].valueLabel = "distance (model units)";
    charts[0].fromZero = true;
    PlotSeries distance{"all meshes", {}, {0.13, 0.45, 0.62}};
    for (size_t f = 0; f < c.frames.size(); ++f) distance.values.push_back(LargestDistance(c, f));
    charts[0].series.push_back(distance);
    char agreement[96];
    std::snprintf(agreement, sizeof agreement, "agree below %.3g", c.agreement);
    charts[0].lines.push_back({c.agreement, agreement});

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
    std::vector<int> marked;
    for (size_t f : c.jumpFrames) marked.push_back(c.frames[f]);
    PlotToPng(c.frames, charts, marked, "red lines: frames where a method jumps (a flip past 180\u00b0, or the animation itself)", path);
}

}  // namespace vorlane
