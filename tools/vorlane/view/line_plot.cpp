/*
 * Draws charts of values over frames, stacked in one picture, and writes them as a PNG. PlotToPng
 * sizes and paints the surface, then DrawChart fills one horizontal band per chart. Each chart
 * first gets its own value axis from ValueRange, whose step also sets the grid and the digits of
 * the tick labels, while the frame axis is the same for all. Drawing order matters, since later
 * strokes cover earlier ones: grid, reference lines, marked frames, curves, then the border.
 */
#include "view/line_plot.h"
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include "tool_error.h"
#include "view/picture_file.h"

namespace vorlane {
namespace {

constexpr int kWidth = 1160, kChartHeight = 270, kLeft = 96, kRight = 230, kTop = 40, kBottom = 48;

// Enough digits that neighbouring ticks `step` apart read differently.
std::string Tick(double v, double step) {
    // Taking at least `step` keeps the logarithm from going below zero, also for v = 0.
    const double magnitude = std::max(std::fabs(v), step);
    // For v = 0.15 and step 0.05 the ratio is 3, which gives 2 digits and "0.15". The 1e-9 lifts
    // exact powers of ten to the next digit count, so a ratio of 10 gets 3 digits like the ratio
    // 11 beside it.
    const int digits = std::clamp(static_cast<int>(std::ceil(std::log10(magnitude / step) + 1e-9)) + 1, 1, 15);
    char text[48];
    // A tick that should be zero can carry a rounding residue, which would otherwise print as a
    // tiny number with an exponent.
    std::snprintf(text, sizeof text, "%.*g", digits, std::fabs(v) < 1e-9 * step ? 0.0 : v);
    return text;
}

// Lower and upper end of a value axis that holds every finite value and line, never of zero
// height, from 0 when the chart asks for it.
void ValueRange(const PlotChart& chart, double& lo, double& hi, double& step) {
    // Starts as an inverted range, so the first finite value sets both ends.
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    for (const PlotSeries& s : chart.series)
        for (double v : s.values)
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    // Reference lines widen the range too, so a limit above all the values still lies inside the
    // chart.
    for (const PlotLine& l : chart.lines)
        if (std::isfinite(l.value)) lo = std::min(lo, l.value), hi = std::max(hi, l.value);
    // Still inverted means nothing finite was found, and the axis falls back to 0 to 1.
    if (!(lo <= hi)) lo = 0.0, hi = 1.0;
    if (chart.fromZero) lo = std::min(lo, 0.0);
    // Keeps tiny variations from filling the chart: values from 5.0 to 5.2 with minSpan 1 get 4.6
    // to 5.6 around their middle, while a chart from zero keeps its lower end and grows upwards
    // only.
    if (hi - lo < chart.minSpan) {
        const double middle = (hi + lo) / 2.0;
        lo = chart.fromZero ? lo : middle - chart.minSpan / 2.0;
        hi = chart.fromZero ? lo + chart.minSpan : middle + chart.minSpan / 2.0;
    }
    // With equal ends the step below would need the logarithm of zero, so a constant value gets 5
    // % of its size as padding, or 1 if it is 0.
    if (!(hi > lo)) {
        const double pad = hi != 0.0 ? std::fabs(hi) * 0.05 : 1.0;
        lo = chart.fromZero && lo >= 0.0 ? lo : lo - pad;
        hi += pad;
    }
    // Ends on whole multiples of a round step (1, 2 or 5 times a power of ten), four steps or so.
    const double rough = (hi - lo) / 4.0, power = std::pow(10.0, std::floor(std::log10(rough)));
    // For 3 to 17, rough is 3.5 and power is 1, so the step is 5 and the axis runs from 0 to 20.
    // Rounding outwards never cuts off a value.
    step = rough / power <= 1.0 ? power : rough / power <= 2.0 ? 2.0 * power : rough / power <= 5.0 ? 5.0 * power : 10.0 * power;
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;
}

void DrawChart(cairo_t* cr, const std::vector<int>& frames, const PlotChart& chart, const std::vector<int>& marked,
               double top) {
    const double x0 = kLeft, x1 = kWidth - kRight, y0 = top + kTop, y1 = top + kChartHeight - kBottom;
    double lo, hi, step;
    ValueRange(chart, lo, hi, step);
    // The frames have to be in ascending order, as the first and last set the axis. The last is
    // taken as at least one past the first, so X does not divide by zero for a single frame.
    const double f0 = frames.front(), f1 = std::max<double>(frames.back(), frames.front() + 1);
    auto X = [&](double f) { return x0 + (f - f0) / (f1 - f0) * (x1 - x0); };
    // Cairo's y grows downwards, so the lowest value maps to y1, the bottom edge.
    auto Y = [&](double v) { return y1 - (v - lo) / (hi - lo) * (y1 - y0); };

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14.0);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.17);
    cairo_move_to(cr, x0, top + 24.0);
    cairo_show_text(cr, chart.title.c_str());

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11.0);
    cairo_set_line_width(cr, 1.0);
    // Each position is computed from i, so rounding errors do not add up, and the small tolerance
    // keeps the topmost grid line when it lands a hair above hi.
    for (int i = 0; lo + i * step <= hi + 1e-6 * step; ++i) {  // value grid
        const double v = lo + i * step, y = Y(v);
        cairo_set_source_rgb(cr, 0.86, 0.86, 0.84);
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.37);
        cairo_text_extents_t ext;
        const std::string tick = Tick(v, step);
        cairo_text_extents(cr, tick.c_str(), &ext);
        // Moved left by the text's width, so labels end 8 pixels before the axis whatever their
        // length.
        cairo_move_to(cr, x0 - 8.0 - ext.width, y + 4.0);
        cairo_show_text(cr, tick.c_str());
    }
    if (!chart.valueLabel.empty()) {  // turned up along the value axis
        cairo_text_extents_t ext;
        cairo_text_extents(cr, chart.valueLabel.c_str(), &ext);
        cairo_save(cr);
        // After the quarter turn the text runs upwards, so it starts half its width below the
        // middle. The save and restore keep the rotation from reaching the drawing that follows.
        cairo_move_to(cr, 16.0, (y0 + y1) / 2.0 + ext.width / 2.0);
        cairo_rotate(cr, -3.14159265358979 / 2.0);
        cairo_show_text(cr, chart.valueLabel.c_str());
        cairo_restore(cr);
    }
    {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, "frame", &ext);
        cairo_move_to(cr, (x0 + x1) / 2.0 - ext.width / 2.0, y1 + 32.0);
        cairo_show_text(cr, "frame");
    }
    for (const PlotLine& l : chart.lines) {  // dashed, grey
        const double y = Y(l.value);
        const double dash[] = {6.0, 4.0};
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.47);
        cairo_set_dash(cr, dash, 2, 0.0);
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_stroke(cr);
        // The dash pattern would otherwise stay on for the marked frames, curves and border.
        cairo_set_dash(cr, nullptr, 0, 0.0);
        cairo_move_to(cr, x0 + 6.0, y > y0 + 16.0 ? y - 4.0 : y + 13.0);  // inside, clear of the legend
        cairo_show_text(cr, l.label.c_str());
    }
    // Whole frames only, for about ten intervals at most: a span of 48 frames gives a tick every
    // 5.
    const int frameStep = std::max(1, static_cast<int>(std::ceil((f1 - f0) / 10.0)));
    for (double f = f0; f <= f1 + 0.5; f += frameStep) {  // frame ticks
        cairo_move_to(cr, X(f) - 8.0, y1 + 16.0);
        cairo_show_text(cr, std::to_string(static_cast<int>(f)).c_str());
    }
    cairo_set_source_rgb(cr, 0.85, 0.15, 0.15);
    for (int f : marked) {
        cairo_move_to(cr, X(f), y0);
        cairo_line_to(cr, X(f), y1);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 2.0);
    double legendY = y0 + 10.0;
    for (const PlotSeries& s : chart.series) {
        cairo_set_source_rgb(cr, s.colour.r, s.colour.g, s.colour.b);
        bool drawing = false;
        for (size_t i = 0; i < s.values.size() && i < frames.size(); ++i) {
            // A value that is not finite breaks the curve, and the next finite one starts a new
            // piece with a move instead of a line across the gap.
            if (!std::isfinite(s.values[i])) {
                drawing = false;
                continue;
            }
            if (drawing) cairo_line_to(cr, X(frames[i]), Y(s.values[i]));
            else cairo_move_to(cr, X(frames[i]), Y(s.values[i]));
            drawing = true;
        }
        if (frames.size() == 1 && std::isfinite(s.values[0])) {  // one frame: a dot, not an empty line
            // Drops the point left by the loop above, since cairo_arc would join it to the circle
            // with a line.
            cairo_new_path(cr);
            cairo_arc(cr, X(frames[0]), Y(s.values[0]), 3.0, 0.0, 2.0 * 3.14159265358979);
            cairo_fill(cr);
        }
        cairo_stroke(cr);
        // The legend's sample uses the colour and width still set from the curve, so it has to
        // come before the change to the text colour.
        cairo_move_to(cr, x1 + 14.0, legendY);
        cairo_line_to(cr, x1 + 34.0, legendY);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
        cairo_move_to(cr, x1 + 40.0, legendY + 4.0);
        cairo_show_text(cr, s.label.c_str());
        legendY += 18.0;
    }
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.37);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_stroke(cr);
}

}  // namespace

void PlotToPng(const std::vector<int>& frames, const std::vector<PlotChart>& charts, const std::vector<int>& marked,
               const std::string& markedLabel, const std::string& path) {
    if (frames.empty() || charts.empty()) throw ToolError("internal: nothing to plot in " + path);
    // Marked frames add a strip of 24 pixels at the bottom for their label: two charts make 540
    // pixels, or 564 with it.
    const int height = kChartHeight * static_cast<int>(charts.size()) + (marked.empty() ? 0 : 24);
    using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;
    using Context = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height), cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.965, 0.961, 0.945);
    cairo_paint(cr);
    for (size_t c = 0; c < charts.size(); ++c) DrawChart(cr, frames, charts[c], marked, kChartHeight * static_cast<double>(c));
    if (!marked.empty()) {
        cairo_set_source_rgb(cr, 0.85, 0.15, 0.15);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 12.0);
        cairo_move_to(cr, kLeft, height - 10.0);
        cairo_show_text(cr, markedLabel.c_str());
    }
    cairo_surface_flush(surface.get());
    // The picture goes to the path from PicturePartPath first, and FinishPicture then gets the
    // outcome together with the final path. A surface cairo could not create makes this write fail
    // as well, so it needs no check of its own above.
    const bool written = cairo_surface_write_to_png(surface.get(), PicturePartPath(path).c_str()) == CAIRO_STATUS_SUCCESS;
    context.reset();
    surface.reset();
    FinishPicture(written, path);
}

}  // namespace vorlane
