#include "compare/compare_pictures.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include "view/colour_map.h"
#include "view/line_plot.h"
#include "view/mesh_render.h"

namespace vorlane {
namespace {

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

// Whether the character stands along z rather than y: z clearly its tallest extent.
bool StandsOnZ(const std::vector<ComparedMesh>& meshes) {
    const double inf = std::numeric_limits<double>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (const ComparedMesh& m : meshes)
        for (const Vec3& p : *m.bindPoints) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    const Vec3 extent = hi - lo;
    return extent.z > 1.5 * extent.y && extent.z >= extent.x;
}

std::string VolumeCaption(double ratio) {
    if (std::isnan(ratio)) return "not closed: no volume";
    char text[64];
    std::snprintf(text, sizeof text, "volume %.1f %% of the bind pose", 100.0 * ratio);
    return text;
}

}  // namespace

std::vector<Rgb> DistanceFaceColours(const std::vector<ComparedMesh>& meshes, const FramePoints& lbs,
                                     const FramePoints& dqs, double largest) {
    std::vector<Rgb> colours;
    for (size_t m = 0; m < meshes.size(); ++m) {
        size_t start = 0;
        for (std::int32_t count : *meshes[m].faceCounts) {
            double sum = 0.0;
            for (std::int32_t k = 0; k < count; ++k) {
                const auto p = static_cast<size_t>((*meshes[m].faceIndices)[start + static_cast<size_t>(k)]);
                sum += Length(dqs[m][p] - lbs[m][p]);
            }
            colours.push_back(ColourMap(largest > 0.0 ? sum / count / largest : 0.0));
            start += static_cast<size_t>(count);
        }
    }
    return colours;
}

void RenderFramePicture(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, size_t f,
                        const FramePoints& lbs, const FramePoints& dqs, const std::string& title,
                        const std::string& path) {
    const Surface lbsSurface = Combine(meshes, lbs), dqsSurface = Combine(meshes, dqs);
    const double largest = LargestDistance(c, f);
    char caption[128];
    std::snprintf(caption, sizeof caption, "largest %.3g (%.2f %% of the model's size)", largest,
                  c.modelSize > 0.0 ? 100.0 * largest / c.modelSize : 0.0);

    std::vector<RenderPanel> panels(3);
    panels[0] = {"Linear envelope", VolumeCaption(ClosedVolume(c, f, false)), &lbsSurface.points,
                 &lbsSurface.faceCounts, &lbsSurface.faceIndices, {}};
    panels[1] = {"VorlaneOp", VolumeCaption(ClosedVolume(c, f, true)), &dqsSurface.points, &dqsSurface.faceCounts,
                 &dqsSurface.faceIndices, {}};
    panels[2] = {"Difference", caption, &dqsSurface.points, &dqsSurface.faceCounts, &dqsSurface.faceIndices,
                 DistanceFaceColours(meshes, lbs, dqs, largest)};
    RenderView view;
    ScaleBar bar;
    bar.panel = 2;
    bar.title = "distance";
    bar.largest = largest;
    view.scaleBars.push_back(bar);
    view.title = title;
    view.zUp = StandsOnZ(meshes);
    RenderPanelsToPng(panels, view, path);
}

void RenderComparePlot(const MethodComparison& c, const std::string& path) {
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    std::vector<PlotChart> charts(1);
    charts[0].title = "Largest distance between the methods, % of the model's size";
    PlotSeries distance{"all meshes", {}, {0.13, 0.45, 0.62}};
    for (size_t f = 0; f < c.frames.size(); ++f) distance.values.push_back(100.0 * LargestDistance(c, f) / size);
    charts[0].series.push_back(distance);

    bool anyClosed = false;
    for (const MeshSummary& s : c.meshes) anyClosed = anyClosed || s.closed;
    if (anyClosed) {
        PlotChart volume;
        volume.title = "Volume of the closed meshes, % of the bind pose";
        PlotSeries lbs{"linear envelope", {}, {0.85, 0.50, 0.20}}, dqs{"VorlaneOp", {}, {0.20, 0.55, 0.30}};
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
