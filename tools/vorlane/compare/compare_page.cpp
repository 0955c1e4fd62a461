#include "compare/compare_page.h"
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "cli/tool_error.h"
#include "compare/compare_table.h"
#include "io/whole_file.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

std::string ViewerScript() { return std::string(VORLANE_VIEWER_DIR) + "/dist/vorlane-viewer.js"; }
std::string ThreeLicense() { return std::string(VORLANE_VIEWER_DIR) + "/node_modules/three/LICENSE"; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}


std::string Fixed(const char* format, double v) {
    if (std::isnan(v)) return "open";
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Per mesh over the run: the largest distance and its frame, the volumes' range.
std::string SummaryTable(const std::vector<ComparedMesh>& meshes, const MethodComparison& c) {
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    std::string html = "<table><thead><tr><th class=\"name\">mesh</th><th>points</th><th>largest distance</th><th>of size</th>"
                       "<th>at frame</th><th>envelope volume</th><th>VorlaneOp volume</th></tr></thead><tbody>\n";
    for (size_t m = 0; m < meshes.size(); ++m) {
        double largest = -1.0, lbsLo = INFINITY, lbsHi = -INFINITY, dqsLo = INFINITY, dqsHi = -INFINITY;
        int at = c.frames.front();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            const MeshFrameComparison& r = c.rows[f][m];
            if (r.largest > largest) largest = r.largest, at = c.frames[f];
            lbsLo = std::fmin(lbsLo, r.lbsVolume), lbsHi = std::fmax(lbsHi, r.lbsVolume);
            dqsLo = std::fmin(dqsLo, r.dqsVolume), dqsHi = std::fmax(dqsHi, r.dqsVolume);
        }
        const bool closed = c.meshes[m].closed;
        html += "<tr><td class=\"name\">" + HtmlEscape(meshes[m].name) + "</td><td>" + std::to_string(meshes[m].bindPoints->size()) +
                "</td><td>" + Fixed("%.4g", largest) + "</td><td>" + Fixed("%.3f %%", 100.0 * largest / size) +
                "</td><td>" + std::to_string(at) + "</td><td>" +
                (closed ? Fixed("%.2f", 100.0 * lbsLo) + " to " + Fixed("%.2f %%", 100.0 * lbsHi) : "not closed") +
                "</td><td>" +
                (closed ? Fixed("%.2f", 100.0 * dqsLo) + " to " + Fixed("%.2f %%", 100.0 * dqsHi) : "not closed") +
                "</td></tr>\n";
    }
    return html + "</tbody></table>\n";
}

std::string FrameTable(const std::vector<ComparedMesh>& meshes, const MethodComparison& c) {
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    std::string html = "<table><thead><tr><th>frame</th><th class=\"name\">mesh</th><th>largest</th><th>of size</th><th>mean</th>"
                       "<th>of size</th><th>envelope volume</th><th>VorlaneOp volume</th><th>jump</th></tr></thead>"
                       "<tbody>\n";
    for (size_t f = 0; f < c.frames.size(); ++f)
        for (size_t m = 0; m < meshes.size(); ++m) {
            const MeshFrameComparison& r = c.rows[f][m];
            const std::string jump = JumpText(r);
            html += std::string(jump.empty() ? "<tr>" : "<tr class=\"jump\">") + "<td>" + std::to_string(c.frames[f]) +
                    "</td><td class=\"name\">" + HtmlEscape(meshes[m].name) + "</td><td>" + Fixed("%.5g", r.largest) + "</td><td>" +
                    Fixed("%.3f %%", 100.0 * r.largest / size) + "</td><td>" + Fixed("%.5g", r.mean) + "</td><td>" +
                    Fixed("%.3f %%", 100.0 * r.mean / size) + "</td><td>" + Fixed("%.2f %%", 100.0 * r.lbsVolume) +
                    "</td><td>" + Fixed("%.2f %%", 100.0 * r.dqsVolume) + "</td><td>" + jump + "</td></tr>\n";
        }
    return html + "</tbody></table>\n";
}

const char* const kStyle = R"(
body { font-family: "DejaVu Sans", sans-serif; margin: 24px; background: #f6f5f1; color: #222; }
h1 { font-size: 22px; } h2 { font-size: 18px; margin-top: 28px; }
table { border-collapse: collapse; font-size: 13px; } td, th { padding: 3px 10px; text-align: right; }
.name { text-align: left; } thead th { border-bottom: 1px solid #999; }
tr.jump td { color: #b00; font-weight: bold; }
img { max-width: 100%; border: 1px solid #ddd; }
#viewer { position: relative; width: 100%; max-width: 1200px; height: 560px; border: 1px solid #ddd; }
#view { width: 100%; height: 100%; display: block; }
.label { position: absolute; top: 8px; font-weight: bold; font-size: 16px; }
#status { position: absolute; top: 45%; width: 100%; text-align: center; }
#controls { margin: 10px 0; display: flex; gap: 14px; align-items: center; max-width: 1200px; }
#timeline { flex: 1; }
.bar { display: inline-block; width: 140px; height: 12px; vertical-align: middle;
  background: linear-gradient(to right, #440154, #3b528b, #21918c, #5ec962, #fde725); }
)";

}  // namespace

std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

std::string Base64(const std::string& bytes) {
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const unsigned b1 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
        const unsigned b2 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0u;
        const unsigned word = (static_cast<unsigned>(b0) << 16) | (b1 << 8) | b2;
        out += digits[(word >> 18) & 63];
        out += digits[(word >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(word >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[word & 63] : '=';
    }
    return out;
}

void CheckViewerBuilt() {
    std::error_code ec;
    if (!fs::is_regular_file(ViewerScript(), ec))
        throw ToolError("the page's viewer is not built (" + ViewerScript() +
                        "): run ./scripts/setup.sh, which installs three.js with npm and bundles the viewer");
}

void WriteComparePage(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, const ComparePage& page,
                      const StagedOutput& out) {
    std::error_code ec;
    fs::copy_file(ViewerScript(), out.Path("vorlane-viewer.js"), fs::copy_options::overwrite_existing, ec);
    if (ec) throw ToolError("cannot copy the viewer into " + out.Dir() + ": " + ec.message());
    if (fs::is_regular_file(ThreeLicense(), ec))
        fs::copy_file(ThreeLicense(), out.Path("three.js-LICENSE.txt"), fs::copy_options::overwrite_existing, ec);

    std::string frames;
    for (int f : c.frames) frames += (frames.empty() ? "" : ",") + std::to_string(f);
    const double largest = LargestDistance(c, c.mostDifferent);
    WriteWholeFile(out.Path("models.js"),
              "// Both methods' baked animations (" + page.lbsGlb + ", " + page.dqsGlb +
                  " beside this file), embedded: a page opened from disk may not read other files.\n"
                  "window.VORLANE_MODELS = {\"fps\": " + Number(page.fps) + ", \"largest\": " + Number(largest) +
                  ", \"frames\": [" + frames + "],\n\"lbs\": \"" + Base64(ReadFile(out.Path(page.lbsGlb))) +
                  "\",\n\"dqs\": \"" + Base64(ReadFile(out.Path(page.dqsGlb))) + "\"};\n",
                   (fs::path(out.Dir()) / "models.js").string());

    const size_t most = c.mostDifferent;
    std::string open;
    for (size_t m = 0; m < meshes.size(); ++m)
        if (!c.meshes[m].closed) open += (open.empty() ? "" : ", ") + HtmlEscape(meshes[m].name);
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>vorlane compare: " +
                       HtmlEscape(page.modelName) + "</title>\n<style>" + kStyle + "</style>\n</head><body>\n";
    html += "<h1>Linear envelope and VorlaneOp on " + HtmlEscape(page.modelName) + "</h1>\n";
    html += "<p>" + std::to_string(c.frames.size()) + " frames (" + std::to_string(c.frames.front()) + " to " +
            std::to_string(c.frames.back()) + " at " + Fixed("%g", page.fps) + " fps), model size " +
            Fixed("%.4g", c.modelSize) + " (bounding box diagonal at the bind pose). The methods differ most at frame " +
            std::to_string(c.frames[most]) + ": " + Fixed("%.4g", LargestDistance(c, most)) + ".";
    if (!open.empty()) html += " Not closed, so no volume: " + open + ".";
    html += " Every number per frame is in <a href=\"compare.csv\">compare.csv</a>.</p>\n";

    html += "<h2>Both methods, played side by side</h2>\n"
            "<div id=\"viewer\"><canvas id=\"view\"></canvas>"
            "<div class=\"label\" style=\"left: 12px\">Linear envelope</div>"
            "<div class=\"label\" style=\"left: calc(50% + 12px)\">VorlaneOp</div>"
            "<div id=\"status\">loading the animations&hellip;</div></div>\n"
            "<div id=\"controls\"><button id=\"play\">Play</button><input id=\"timeline\" type=\"range\" min=\"0\" "
            "max=\"0\" step=\"1\" value=\"0\"><span id=\"frame\"></span>"
            "<label><input id=\"difference\" type=\"checkbox\"> colour VorlaneOp by the distance</label>"
            "<span>0 <span class=\"bar\"></span> " + Fixed("%.3g", largest) + "</span></div>\n"
            "<p>Drag to turn the camera, scroll to zoom. The animations: <a href=\"" + HtmlEscape(page.lbsGlb) + "\">" +
            HtmlEscape(page.lbsGlb) + "</a> and <a href=\"" + HtmlEscape(page.dqsGlb) + "\">" + HtmlEscape(page.dqsGlb) +
            "</a> (glTF 2.0, one morph target per frame).</p>\n";

    html += "<h2>Where the methods differ most</h2>\n<img src=\"compare.png\" alt=\"frame " +
            std::to_string(c.frames[most]) + ": linear envelope, VorlaneOp, and the distance between them\">\n";
    html += "<h2>Over the frames</h2>\n<img src=\"plot.png\" alt=\"largest distance and volume per frame\">\n";
    if (!page.jumpPictures.empty()) {
        html += "<h2>Frames with a jump</h2>\n";
        for (const std::string& p : page.jumpPictures)
            html += "<p><img src=\"" + HtmlEscape(p) + "\" alt=\"" + HtmlEscape(p) + "\"></p>\n";
    }
    html += "<h2>Per mesh</h2>\n" + SummaryTable(meshes, c);
    html += "<h2>Per frame</h2>\n<details><summary>" + std::to_string(c.frames.size() * meshes.size()) +
            " rows</summary>\n" + FrameTable(meshes, c) + "</details>\n";
    html += "<script src=\"models.js\"></script>\n<script src=\"vorlane-viewer.js\"></script>\n</body></html>\n";
    WriteWholeFile(out.Path("index.html"), html, (fs::path(out.Dir()) / "index.html").string());
}

}  // namespace vorlane
