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

// A horizontal line across a chart at a value, labelled at its left end (a threshold).
struct PlotLine {
    double value = 0.0;
    std::string label;
};

struct PlotChart {
    std::string title;  // above the chart, with its unit
    std::string valueLabel;  // along the value axis, say "distance (model units)"
    std::vector<PlotSeries> series;
    std::vector<PlotLine> lines;
    bool fromZero = false;  // the value axis starts at 0 (a distance), else at the lowest value
    double minSpan = 0.0;   // the value axis spans at least this much, so that noise is not magnified
};

// Charts one above the other over the same frames (the axis labelled "frame"), with the marked
// frames as thin red lines through all of them. Throws ToolError if the PNG cannot be written.
void PlotToPng(const std::vector<int>& frames, const std::vector<PlotChart>& charts, const std::vector<int>& marked,
               const std::string& markedLabel, const std::string& path);

}  // namespace vorlane
