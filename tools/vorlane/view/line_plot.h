// Charts of values over the frames of a run, stacked in one PNG with cairo.
#pragma once
#include <string>
#include <vector>
#include "view/mesh_render.h"

namespace vorlane {

struct PlotSeries {
    std::string label;
    std::vector<double> values;  // one per frame; NaN leaves a gap
    Rgb colour;
};

struct PlotChart {
    std::string title;  // above the chart, with its unit
    std::vector<PlotSeries> series;
};

// Charts one above the other over the same frames, with the marked frames as thin red lines
// through all of them. Throws ToolError if the PNG cannot be written.
void PlotToPng(const std::vector<int>& frames, const std::vector<PlotChart>& charts, const std::vector<int>& marked,
               const std::string& markedLabel, const std::string& path);

}  // namespace vorlane
