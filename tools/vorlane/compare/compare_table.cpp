/*
 * Writes a finished comparison out as a short summary, a full text table and CSV. The table and
 * the CSV walk the rows by frame index and then mesh index, so the meshes passed in must be in the
 * order the comparison was made with. The text forms round their numbers to fit columns, while the
 * CSV keeps full precision. A mesh without a volume reads "open" in the text and is an empty field
 * in the CSV.
 */
#include "compare/compare_table.h"
#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstdio>
#include "io/visible_text.h"

namespace vorlane {
namespace {

// A ratio of 0.9731 becomes "97.31 %"; NaN means that the mesh has no volume.
std::string Percent(double ratio) {
    if (std::isnan(ratio)) return "open";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", 100.0 * ratio);
    return text;
}

// The bone of the mesh whose points lie furthest apart at frame index `f`.
std::string WorstBone(const MethodComparison& c, size_t f) {
    // Null until the first row, so a frame whose distances are all 0 still names a bone. Ties keep
    // the earlier mesh, and a frame without rows gives an empty name.
    const MeshFrameComparison* worst = nullptr;
    for (const MeshFrameComparison& r : c.rows[f])
        if (!worst || r.largest > worst->largest) worst = &r;
    return worst ? worst->bone : std::string();
}

}  // namespace

// to_chars writes the shortest digits that read back as the same double, with a point whatever the
// locale, so a decimal comma cannot split a field. It adds no terminating zero, hence the string
// is built from the two pointers; 32 characters hold any double in this form.
std::string CsvNumber(double v) {
    if (std::isnan(v)) return "";
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// Text with a comma, quote or line break is wrapped in quotes and its own quotes are doubled:
// a"b,c becomes "a""b,c".
std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char ch : s) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
}

// The two names are parted by a space, not a comma, so the CSV can take the result unquoted.
std::string JumpText(const MeshFrameComparison& r) {
    if (r.lbsJump && r.dqsJump) return "lbs dqs";
    return r.lbsJump ? "lbs" : r.dqsJump ? "dqs" : "";
}

std::string CompareSummaryText(const std::vector<ComparedMesh>& meshes, const MethodComparison& c) {
    std::string text;
    std::string open;
    for (size_t m = 0; m < meshes.size(); ++m)
        if (!c.meshes[m].closed) open += (open.empty() ? "'" : ", '") + meshes[m].name + "'";
    char line[512];
    std::snprintf(line, sizeof line, "model size (bounding box diagonal at the bind pose): %g\n", c.modelSize);
    text += line;
    if (!open.empty()) text += "not closed, so no volume: " + open + "\n";
    // When the methods agree, a ranking of frames would order mere round-off, so the text ends
    // here with the threshold it was judged by.
    if (c.Agree()) {
        std::snprintf(line, sizeof line,
                      "the methods agree: the largest distance between their points, %.3g, is below %.3g (%g of the "
                      "model's size)\n",
                      c.largest, c.agreement, kAgreementFraction);
        return text + line;
    }
    // Frame indices, not frame numbers, are sorted, because the distances, volumes and rows are
    // all looked up by index.
    std::vector<size_t> order(c.frames.size());
    for (size_t f = 0; f < order.size(); ++f) order[f] = f;
    // A run of 3 frames lists 3 and one of 200 lists 5; partial_sort puts just these in order and
    // leaves the rest unsorted.
    const size_t shown = std::min<size_t>(order.size(), 5);
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                      [&](size_t a, size_t b) { return LargestDistance(c, a) > LargestDistance(c, b); });
    // A model of size 0 would make the percentages divide by zero; they are then taken against 1.
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    std::snprintf(line, sizeof line, "the methods differ by up to %.4g (%.3f%% of the model's size); where they differ most:\n",
                  c.largest, 100.0 * c.largest / size);
    text += line;
    std::snprintf(line, sizeof line, "%6s  %11s %8s  %13s %13s  %s\n", "frame", "largest", "of size", "volume, linear", "volume, dual q.",
                  "bone");
    text += line;
    for (size_t k = 0; k < shown; ++k) {
        const size_t f = order[k];
        std::snprintf(line, sizeof line, "%6d  %11.5g %7.3f%%  %13s %13s  ", c.frames[f], LargestDistance(c, f),
                      100.0 * LargestDistance(c, f) / size, Percent(ClosedVolume(c, f, false)).c_str(),
                      Percent(ClosedVolume(c, f, true)).c_str());
        // The bone's name is joined on outside the fixed buffer, so a long one is not cut off.
        text += line + Visible(WorstBone(c, f)) + "\n";
    }
    return text;
}

std::string CompareTableText(const std::vector<ComparedMesh>& meshes, const MethodComparison& c) {
    std::string text;
    char line[512];
    text += "                          distance between the methods        volume, of the bind pose\n";
    std::snprintf(line, sizeof line, "%6s  %-18s  %11s %8s  %11s %8s  %9s %9s  %-7s  %s\n", "frame", "mesh", "largest",
                  "of size", "mean", "of size", "linear", "dual q.", "jump", "bone");
    text += line;
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    for (size_t f = 0; f < c.frames.size(); ++f)
        for (size_t m = 0; m < meshes.size(); ++m) {
            const MeshFrameComparison& r = c.rows[f][m];
            // Keeps the column 18 wide: a name of 20 characters shows its first 17 and "~", one of
            // exactly 18 stays whole.
            std::string name = meshes[m].name.size() > 18 ? meshes[m].name.substr(0, 17) + "~" : meshes[m].name;
            std::snprintf(line, sizeof line, "%6d  %-18s  %11.5g %7.3f%%  %11.5g %7.3f%%  %9s %9s  %-7s  %s\n", c.frames[f],
                          name.c_str(), r.largest, 100.0 * r.largest / size, r.mean, 100.0 * r.mean / size,
                          Percent(r.lbsVolume).c_str(), Percent(r.dqsVolume).c_str(), JumpText(r).c_str(),
                          Visible(r.bone).c_str());
            text += line;
        }
    return text + "(linear: the linear (envelope) blend; dual q.: the dual quaternion (VorlaneOp) blend; jump: which of\n"
                  "them, lbs or dqs, jumps there from the frame before; bone: the one that weighs most on the point where the\n"
                  "methods lie furthest apart)\n";
}

std::string CompareCsv(const std::vector<ComparedMesh>& meshes, const MethodComparison& c) {
    std::string csv =
        "frame,mesh,largest_distance,mean_distance,largest_fraction,mean_fraction,lbs_volume_ratio,dqs_volume_ratio,"
        "jump,bone\n";
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    for (size_t f = 0; f < c.frames.size(); ++f)
        for (size_t m = 0; m < meshes.size(); ++m) {
            const MeshFrameComparison& r = c.rows[f][m];
            // The fields follow the header's order, and empty ones keep their commas, so the
            // columns stay aligned. The size columns are fractions, not percentages: 0.02 on a
            // model of size 1.6 is written as 0.0125.
            csv += std::to_string(c.frames[f]) + "," + CsvField(meshes[m].name) + "," + CsvNumber(r.largest) + "," +
                   CsvNumber(r.mean) + "," + CsvNumber(r.largest / size) + "," + CsvNumber(r.mean / size) + "," +
                   CsvNumber(r.lbsVolume) + "," + CsvNumber(r.dqsVolume) + "," + JumpText(r) + "," + CsvField(r.bone) + "\n";
        }
    return csv;
}

}  // namespace vorlane
