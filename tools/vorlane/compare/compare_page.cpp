/*
 * Writes the HTML page that shows both methods side by side, with the files its viewer needs.
 * WriteComparePage copies the viewer and writes models.js, then builds index.html as one string
 * from PageStart, the viewer section, pictures, tables and PageEnd. The parts outside the
 * anonymous namespace can serve another page as well. Mesh names and labels pass through
 * HtmlEscape on their way into the page and through JsString on their way into models.js.
 * Distances are shown also as a share of the model's size, volumes as percentages.
 */
#include "compare/compare_page.h"
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "tool_error.h"
#include "method_names.h"
#include "compare/compare_table.h"
#include "io/whole_file.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

std::string ViewerScript() { return std::string(VORLANE_VIEWER_DIR) + "/dist/vorlane-viewer.js"; }
std::string ThreeLicense() { return std::string(VORLANE_VIEWER_DIR) + "/node_modules/three/LICENSE"; }

// NaN becomes "open", which is what the frame table shows where a volume has no value. The format
// must take one double; "%.2f %%" turns 97.5 into "97.50 %".
std::string Fixed(const char* format, double v) {
    if (std::isnan(v)) return "open";
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Seventeen significant digits are enough for a double to read back as the same value.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string Vector(const Vec3& v) { return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]"; }

// A JavaScript string literal of `text` (for names and labels in models.js).
std::string JsString(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        // Without the cast, bytes of UTF-8 text could be negative as char and be taken for control
        // characters; this way they pass through unchanged.
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') out += std::string("\\") + ch;
        else if (u < 0x20 || ch == '<') {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", u);
            out += esc;
        } else out += ch;
    }
    return out + "\"";
}

// Per mesh over the run: the largest distance and its frame, the volumes' range.
std::string SummaryTable(const std::vector<ComparedMesh>& meshes, const MethodComparison& c) {
    // A model without extent would divide by zero below; with 1 in its place the share is the
    // plain distance times 100.
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    std::string html = std::string("<table><thead><tr><th class=\"name\">mesh</th><th>points</th><th>largest distance</th><th>of size</th>"
                       "<th>at frame</th><th>volume, ") + kLinearName + "</th><th>volume, " + kDualQuaternionName +
                       "</th></tr></thead><tbody>\n";
    for (size_t m = 0; m < meshes.size(); ++m) {
        // Starting at -1 lets a distance of 0 count as the first largest. The volume ranges start
        // inside out, so the first volume sets both ends, and fmin and fmax pass over a NaN in
        // favour of the number.
        double largest = -1.0, lbsLo = INFINITY, lbsHi = -INFINITY, dqsLo = INFINITY, dqsHi = -INFINITY;
        // front() needs at least one frame in the comparison.
        int at = c.frames.front();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            const MeshFrameComparison& r = c.rows[f][m];
            // Strictly greater, so of equal distances the earliest frame is named.
            if (r.largest > largest) largest = r.largest, at = c.frames[f];
            lbsLo = std::fmin(lbsLo, r.lbsVolume), lbsHi = std::fmax(lbsHi, r.lbsVolume);
            dqsLo = std::fmin(dqsLo, r.dqsVolume), dqsHi = std::fmax(dqsHi, r.dqsVolume);
        }
        // Volumes are fractions, so 0.975 shows as 97.50. A mesh whose volumes are NaN would leave
        // the range at its infinite start values, so an open mesh gets words instead.
        const bool closed = c.meshes[m].closed;
        // data-frame carries the frame the row leads to; the style sheet gives such rows a
        // pointer.
        html += "<tr data-frame=\"" + std::to_string(at) + "\"><td class=\"name\">" + HtmlEscape(meshes[m].name) + "</td><td>" +
                std::to_string(meshes[m].bindPoints->size()) + "</td><td>" + Fixed("%.4g", largest) + "</td><td>" +
                Fixed("%.3f %%", 100.0 * largest / size) + "</td><td>" + std::to_string(at) + "</td><td>" +
                (closed ? Fixed("%.2f", 100.0 * lbsLo) + " to " + Fixed("%.2f %%", 100.0 * lbsHi) : "not closed") +
                "</td><td>" +
                (closed ? Fixed("%.2f", 100.0 * dqsLo) + " to " + Fixed("%.2f %%", 100.0 * dqsHi) : "not closed") +
                "</td></tr>\n";
    }
    return html + "</tbody></table>\n";
}

std::string JumpLegend() {
    return std::string("<p class=\"legend\">jump: the method whose points jump from the frame before, by far more than "
           "their usual motion: <b>linear</b> (") + kLinearName + "), <b>dual quaternion</b> (" + kDualQuaternionName +
           "), or both (the animation itself jumps there).</p>\n";
}

// Empty when neither method jumps. FrameTable takes that as the sign for a plain row, and
// ComparisonMarkers for a mesh to pass over.
std::string JumpWords(const MeshFrameComparison& r) {
    if (r.lbsJump && r.dqsJump) return "both";
    return r.lbsJump ? "linear" : r.dqsJump ? "dual quaternion" : "";
}

std::string FrameTable(const std::vector<ComparedMesh>& meshes, const MethodComparison& c) {
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    std::string html = std::string("<table><thead><tr><th>frame</th><th class=\"name\">mesh</th><th>largest distance</th><th>of size</th>"
                       "<th>mean distance</th><th>of size</th><th>volume, ") + kLinearName + "</th><th>volume, " +
                       kDualQuaternionName + "</th><th>jump</th><th class=\"name\">bone</th></tr></thead><tbody>\n";
    for (size_t f = 0; f < c.frames.size(); ++f)
        for (size_t m = 0; m < meshes.size(); ++m) {
            const MeshFrameComparison& r = c.rows[f][m];
            // Any word here also puts the row in the jump class, which the style sheet shows in
            // bold red.
            const std::string jump = JumpWords(r);
            html += std::string(jump.empty() ? "<tr" : "<tr class=\"jump\"") + " data-frame=\"" + std::to_string(c.frames[f]) +
                    "\"><td>" + std::to_string(c.frames[f]) + "</td><td class=\"name\">" + HtmlEscape(meshes[m].name) + "</td><td>" +
                    Fixed("%.5g", r.largest) + "</td><td>" + Fixed("%.3f %%", 100.0 * r.largest / size) + "</td><td>" +
                    Fixed("%.5g", r.mean) + "</td><td>" + Fixed("%.3f %%", 100.0 * r.mean / size) + "</td><td>" +
                    Fixed("%.2f %%", 100.0 * r.lbsVolume) + "</td><td>" + Fixed("%.2f %%", 100.0 * r.dqsVolume) + "</td><td>" +
                    jump + "</td><td class=\"name\">" + HtmlEscape(r.bone) + "</td></tr>\n";
        }
    return html + "</tbody></table>\n";
}

// The marker classes most and jump are the words ComparisonMarkers uses as kinds, and their
// colours are repeated in the legend of ViewerSection, so a change belongs in all these places.
// Several rules address ids that ViewerSection writes.
const char* const kStyle = R"(
body { font-family: "DejaVu Sans", sans-serif; margin: 24px; background: #f6f5f1; color: #222; }
h1 { font-size: 22px; } h2 { font-size: 18px; margin-top: 28px; }
table { border-collapse: collapse; font-size: 13px; } td, th { padding: 3px 10px; text-align: right; }
.name { text-align: left; } thead th { border-bottom: 1px solid #999; }
tr.jump td { color: #b00; font-weight: bold; }
tr[data-frame] { cursor: pointer; } tr[data-frame]:hover td { background: #e8e6de; }
.warnings { border-left: 4px solid #c80; background: #fff6e0; padding: 6px 12px; max-width: 1200px; }
.warnings li { margin: 4px 0; }
.agree { border-left: 4px solid #2a7; background: #e8f6ee; padding: 6px 12px; max-width: 1200px; }
.notice { border-left: 4px solid #36c; background: #e8eefa; padding: 6px 12px; max-width: 1200px; }
.legend { font-size: 13px; color: #444; }
#markers { position: relative; height: 14px; margin: 0 8px; }
.marker { position: absolute; top: 0; width: 10px; height: 14px; margin-left: -5px; padding: 0; border: none; cursor: pointer; }
.marker.most { background: #1f6fb4; } .marker.jump { background: #c22; }
#timebox { flex: 1; display: flex; flex-direction: column; }
img { max-width: 100%; border: 1px solid #ddd; }
#viewer { position: relative; width: 100%; max-width: 1200px; height: 560px; border: 1px solid #ddd; }
#view { width: 100%; height: 100%; display: block; }
.label { position: absolute; top: 8px; font-weight: bold; font-size: 16px; }
#status { position: absolute; top: 45%; width: 100%; text-align: center; }
#controls { margin: 10px 0; display: flex; gap: 14px; align-items: center; max-width: 1200px; }
#timeline { width: 100%; }
.bar { display: inline-block; width: 140px; height: 12px; vertical-align: middle;
  background: linear-gradient(to right, #440154, #3b528b, #21918c, #5ec962, #fde725); }
)";

}  // namespace

// Each character is looked at once, so the ampersand of an entity just added is not escaped again.
// The single quote stays as it is, so attribute values made with this must stand in double quotes.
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

// Three bytes become four digits of six bits each, and missing bytes at the end become '='. The
// two bytes of "Ma" give the digits 19, 22 and 4, so the text is "TWE=".
std::string Base64(const std::string& bytes) {
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups: 5 bytes make (5 + 2) / 3 = 2 groups, 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Taken through unsigned char, since a negative char would set bits above its own byte in
        // word.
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
    // With an error code the test does not throw; a path that cannot be examined counts as not
    // built and gets the message below.
    std::error_code ec;
    if (!fs::is_regular_file(ViewerScript(), ec))
        throw ToolError("the page's viewer is not built (" + ViewerScript() +
                        "): run ./scripts/setup.sh, which installs three.js with npm and bundles the viewer");
}

// The most different frame comes first, then the jumps; a frame that is both gets two markers.
// mostDifferent and jumpFrames hold indices, and c.frames turns them into frame numbers.
std::vector<PageMarker> ComparisonMarkers(const MethodComparison& c) {
    std::vector<PageMarker> markers;
    char label[128];
    std::snprintf(label, sizeof label, "frame %d: the methods differ most (%.4g)", c.frames[c.mostDifferent],
                  LargestDistance(c, c.mostDifferent));
    markers.push_back({c.frames[c.mostDifferent], "most", label});
    for (size_t f : c.jumpFrames) {
        std::string which;
        for (const MeshFrameComparison& r : c.rows[f])
            if (which.empty()) which = JumpWords(r);
        markers.push_back({c.frames[f], "jump", "frame " + std::to_string(c.frames[f]) + ": a jump (" + which + ")"});
    }
    return markers;
}

// Needs the baked animations in page.lbsBytes and page.dqsBytes already, since it embeds them in
// models.js.
void WriteViewerFiles(const MethodComparison& c, const ComparePage& page, const StagedOutput& out) {
    std::error_code ec;
    fs::copy_file(ViewerScript(), out.Path("vorlane-viewer.js"), fs::copy_options::overwrite_existing, ec);
    if (ec) throw ToolError("cannot copy the viewer into " + out.Dir() + ": " + ec.message());
    // The licence is copied when it is there. Neither its absence nor a failed copy stops the run,
    // as ec is not looked at again.
    if (fs::is_regular_file(ThreeLicense(), ec))
        fs::copy_file(ThreeLicense(), out.Path("three.js-LICENSE.txt"), fs::copy_options::overwrite_existing, ec);

    const std::vector<int>& shown = page.shownFrames.empty() ? c.frames : page.shownFrames;
    std::string frames, markers, labels;
    for (int f : shown) frames += (frames.empty() ? "" : ",") + std::to_string(f);
    for (const PageMarker& m : page.markers)
        markers += std::string(markers.empty() ? "" : ",\n") + "{\"frame\": " + std::to_string(m.frame) +
                   ", \"kind\": " + JsString(m.kind) + ", \"label\": " + JsString(m.label) + "}";
    for (const std::string& l : page.frameLabels) labels += (labels.empty() ? "" : ",") + JsString(l);
    // Below the agreement limit the top of the colour range is written as 0. ViewerSection makes
    // the same test for its words beside the colour bar, so the two must stay alike.
    const bool agree = page.colorMax < c.agreement;
    // Base64 makes the embedded animations a third larger: 3 MB take 4 MB here.
    WriteWholeFile(out.Path("models.js"),
                   "// Both methods' baked animations (" + page.lbsGlb + ", " + page.dqsGlb +
                       (page.previewNote.empty() ? "" : ", shortened") +
                       " beside this file), embedded: a page opened from disk may not read other files.\n"
                       "window.VORLANE_MODELS = {\"fps\": " + Number(page.fps) + ", \"colorMax\": " +
                       Number(agree ? 0.0 : page.colorMax) + ", \"up\": " + Vector(page.axes.up) + ", \"front\": " +
                       Vector(page.axes.front) + ",\n\"lbsName\": " + JsString(kLinearName) + ", \"dqsName\": " +
                       JsString(kDualQuaternionName) + ",\n\"frames\": [" + frames + "],\n\"markers\": [" + markers +
                       "],\n\"labels\": [" + labels + "]," +
                       "\n\"lbs\": \"" + Base64(page.lbsBytes) + "\",\n\"dqs\": \"" + Base64(page.dqsBytes) + "\"};\n",
                   (fs::path(out.Dir()) / "models.js").string());
}

// Leaves the body open for the caller to fill; PageEnd closes it. The title is escaped here, so it
// has to come in as plain text.
std::string PageStart(const ComparePage& page, const std::string& title) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>vorlane: " +
                       HtmlEscape(title) + "</title>\n<style>" + kStyle + "</style>\n</head><body>\n";
    html += "<h1>" + HtmlEscape(title) + "</h1>\n";
    if (!page.warnings.empty()) {
        html += "<div class=\"warnings\"><b>The run warned:</b><ul>\n";
        for (const std::string& w : page.warnings) html += "<li>" + HtmlEscape(w) + "</li>\n";
        html += "</ul></div>\n";
    }
    return html;
}

// Returns the block with the canvas, controls and legend. The slider is written with the single
// value 0 and the status says that the animations are loading, since this markup carries no frame
// data itself.
std::string ViewerSection(const MethodComparison& c, const ComparePage& page) {
    const bool agree = page.colorMax < c.agreement;
    std::string html = "<h2>Both methods, played side by side</h2>\n";
    if (!page.previewNote.empty()) html += "<p class=\"notice\" id=\"preview\">" + HtmlEscape(page.previewNote) + "</p>\n";
    html += std::string("<div id=\"viewer\"><canvas id=\"view\"></canvas>"
            "<div class=\"label\" id=\"label-lbs\" style=\"left: 12px\">") + kLinearTitle + "</div>"
            "<div class=\"label\" id=\"label-dqs\" style=\"left: calc(50% + 12px)\">" + kDualQuaternionTitle + "</div>"
            "<div id=\"status\">loading the animations&hellip;</div></div>\n"
            "<div id=\"controls\"><button id=\"play\">Play</button><div id=\"timebox\"><input id=\"timeline\" type=\"range\" min=\"0\" "
            "max=\"0\" step=\"1\" value=\"0\"><div id=\"markers\"></div></div><span id=\"frame\"></span></div>\n"
            "<div id=\"controls2\" style=\"display: flex; gap: 16px; align-items: center; flex-wrap: wrap\">"
            "<label><input id=\"difference\" type=\"checkbox\"> colour the dual quaternion by the distance</label>" +
            (agree ? "<span>(they agree: one neutral colour)</span>"
                   : "<span>0 <span class=\"bar\"></span> " + Fixed("%.3g", page.colorMax) + " model units</span>") +
            "<label><input id=\"wireframe\" type=\"checkbox\"> wireframe (W)</label>"
            "<label><input id=\"ab\" type=\"checkbox\"> one view, A/B</label><button id=\"switch\">switch (B)</button></div>\n"
            "<p class=\"legend\">Drag to turn the camera, scroll to zoom. Space plays and pauses, the arrow keys step, Home "
            "and End go to the first and last frame; index.html#frame=N opens at frame N. Markers under the timeline: "
            "<span style=\"color: #1f6fb4\">&#9632;</span> where the methods differ most, "
            "<span style=\"color: #c22\">&#9632;</span> a jump. A row of a table goes to its frame. The animations: "
            "<a href=\"" + HtmlEscape(page.lbsGlb) + "\">" + HtmlEscape(page.lbsGlb) + "</a> and <a href=\"" +
            HtmlEscape(page.dqsGlb) + "\">" + HtmlEscape(page.dqsGlb) + "</a> (glTF 2.0, one morph target per frame).</p>\n";

    return html;
}

// models.js must come first: it sets window.VORLANE_MODELS, and plain script tags run in the order
// they stand. At the end of the body they find the elements above already there.
std::string PageEnd() {
    return "<script src=\"models.js\"></script>\n<script src=\"vorlane-viewer.js\"></script>\n</body></html>\n";
}

// The page only refers to compare.csv, compare.png, plot.png, closeup.png and the jump pictures;
// they have to be put into the same folder under those names elsewhere.
void WriteComparePage(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, const ComparePage& page,
                      const StagedOutput& out) {
    WriteViewerFiles(c, page, out);

    // An index, not a frame number: in a run over frames 10 to 20, index 3 is frame 13.
    const size_t most = c.mostDifferent;
    // The names are escaped as they are collected, so the list goes into the page as it is; a
    // second pass would make the entities visible.
    std::string open;
    for (size_t m = 0; m < meshes.size(); ++m)
        if (!c.meshes[m].closed) open += (open.empty() ? "" : ", ") + HtmlEscape(meshes[m].name);
    // Stays unescaped, because PageStart escapes it in both of its places.
    const std::string title = page.title.empty() ? std::string(kLinearTitle) + " and " + kDualQuaternionName + " on " + page.modelName
                                                 : page.title;
    std::string html = PageStart(page, title);
    html += "<p>" + std::to_string(c.frames.size()) + " frames (" + std::to_string(c.frames.front()) + " to " +
            std::to_string(c.frames.back()) + " at " + Fixed("%g", page.fps) + " fps), model size " +
            Fixed("%.4g", c.modelSize) + " (bounding box diagonal at the bind pose). ";
    // This branch closes the opening paragraph to put the result in a box and then opens another,
    // so that the sentences after it and the closing tag fit both branches.
    if (c.Agree())
        html += "</p>\n<p class=\"agree\">The methods agree: no point lies further apart than " + Fixed("%.3g", c.largest) +
                ", below " + Fixed("%.3g", c.agreement) + " (" + Fixed("%g", kAgreementFraction) +
                " of the model's size, the round-off of the model's 32-bit data). The colour map stays neutral.</p>\n<p>";
    else
        html += "The methods differ most at frame " + std::to_string(c.frames[most]) + ": " +
                Fixed("%.4g", LargestDistance(c, most)) + " (" + Fixed("%.3f %%", 100.0 * LargestDistance(c, most) / (c.modelSize > 0.0 ? c.modelSize : 1.0)) +
                " of the model's size).";
    if (!open.empty()) html += " Not closed, so no volume: " + open + ".";
    html += " Every number per frame is in <a href=\"compare.csv\">compare.csv</a>.</p>\n";

    html += ViewerSection(c, page);

    html += std::string("<h2>") + (c.Agree() ? "The frame of the largest distance" : "Where the methods differ most") +
            "</h2>\n<img src=\"compare.png\" alt=\"frame " + std::to_string(c.frames[most]) + ": " + kLinearName + ", " +
            kDualQuaternionName + ", and the distance between them\">\n";
    // The flag has to match the presence of closeup.png, or the page would show a broken picture.
    if (page.closeUp)
        html += "<p><img src=\"closeup.png\" alt=\"close up of the region where the methods differ most\"></p>\n";
    html += "<h2>Over the frames</h2>\n<img src=\"plot.png\" alt=\"largest distance and volume per frame\">\n";
    if (!page.jumpPictures.empty()) {
        html += "<h2>Frames with a jump</h2>\n";
        for (const std::string& p : page.jumpPictures)
            html += "<p><img src=\"" + HtmlEscape(p) + "\" alt=\"" + HtmlEscape(p) + "\"></p>\n";
    }
    html += "<h2>Per mesh</h2>\n" + SummaryTable(meshes, c);
    // The rows are folded away at first, since 500 frames of 4 meshes already make 2000 of them.
    html += "<h2>Per frame</h2>\n" + JumpLegend() + "<details><summary>" + std::to_string(c.frames.size() * meshes.size()) +
            " rows</summary>\n" + FrameTable(meshes, c) + "</details>\n";
    html += PageEnd();
    WriteWholeFile(out.Path("index.html"), html, (fs::path(out.Dir()) / "index.html").string());
}

}  // namespace vorlane
