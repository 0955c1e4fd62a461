#include "compare/compare_table.h"
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vorlane {
namespace {

std::string Percent(double ratio) {
    if (std::isnan(ratio)) return "open";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", 100.0 * ratio);
    return text;
}

}  // namespace

std::string CsvNumber(double v) {
    if (std::isnan(v)) return "";
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char ch : s) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
}

std::string JumpText(const MeshFrameComparison& r) {
    if (r.lbsJump && r.dqsJump) return "lbs dqs";
    return r.lbsJump ? "lbs" : r.dqsJump ? "dqs" : "";
}

std::string CompareTableText(const std::vector<ComparedMesh>& meshes, const MethodComparison& c) {
    std::string text;
    std::string open;
    for (size_t m = 0; m < meshes.size(); ++m)
        if (!c.meshes[m].closed) open += (open.empty() ? "'" : ", '") + meshes[m].name + "'";
    char line[512];
    std::snprintf(line, sizeof line, "model size (bounding box diagonal at bind pose): %g\n", c.modelSize);
    text += line;
    if (!open.empty()) text += "not closed, so no volume: " + open + "\n";
    text += "\n                          distance between the methods        volume, of the bind pose\n";
    std::snprintf(line, sizeof line, "%6s  %-18s  %11s %8s  %11s %8s  %9s %9s  %s\n", "frame", "mesh", "largest",
                  "of size", "mean", "of size", "envelope", "VorlaneOp", "jump");
    text += line;
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    for (size_t f = 0; f < c.frames.size(); ++f)
        for (size_t m = 0; m < meshes.size(); ++m) {
            const MeshFrameComparison& r = c.rows[f][m];
            std::string name = meshes[m].name.size() > 18 ? meshes[m].name.substr(0, 17) + "~" : meshes[m].name;
            std::snprintf(line, sizeof line, "%6d  %-18s  %11.5g %7.3f%%  %11.5g %7.3f%%  %9s %9s  %s\n", c.frames[f],
                          name.c_str(), r.largest, 100.0 * r.largest / size, r.mean, 100.0 * r.mean / size,
                          Percent(r.lbsVolume).c_str(), Percent(r.dqsVolume).c_str(), JumpText(r).c_str());
            text += line;
        }
    return text;
}

std::string CompareCsv(const std::vector<ComparedMesh>& meshes, const MethodComparison& c) {
    std::string csv =
        "frame,mesh,largest_distance,mean_distance,largest_fraction,mean_fraction,lbs_volume_ratio,dqs_volume_ratio,"
        "jump\n";
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    for (size_t f = 0; f < c.frames.size(); ++f)
        for (size_t m = 0; m < meshes.size(); ++m) {
            const MeshFrameComparison& r = c.rows[f][m];
            csv += std::to_string(c.frames[f]) + "," + CsvField(meshes[m].name) + "," + CsvNumber(r.largest) + "," +
                   CsvNumber(r.mean) + "," + CsvNumber(r.largest / size) + "," + CsvNumber(r.mean / size) + "," +
                   CsvNumber(r.lbsVolume) + "," + CsvNumber(r.dqsVolume) + "," + JumpText(r) + "\n";
        }
    return csv;
}

}  // namespace vorlane
