/*
 * Builds the page of a range-of-motion run as one HTML string and writes it once it is complete.
 * WriteRomPage first adds pose labels and markers to its own copy of the page description and has
 * the viewer's files written from it, then joins introduction, viewer, joint table, pictures and
 * pose table in that order. The arrays run in parallel: a pose index is also an index into the
 * comparison's frames, and a joint index also picks its summary and picture.
 */
#include "rom/rom_page.h"
#include <cmath>
#include <cstdio>
#include <filesystem>
#include "io/whole_file.h"
#include "method_names.h"
#include "rom/rom_table.h"

namespace vorlane {
namespace {

// `format` must hold exactly one conversion, for a double; text beyond 63 characters is cut off.
std::string Format(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string Volume(const MethodComparison& c, size_t f, bool dqs) {
    // The volume is a ratio to the bind pose, so 0.974 reads "97.40 %"; NaN means there is no
    // closed mesh to measure.
    const double v = ClosedVolume(c, f, dqs);
    return std::isnan(v) ? "not closed" : Format("%.2f %%", 100.0 * v);
}

// A table cell kept on one line: "twist -180°" and "46.369 %" read badly broken.
std::string Cell(const std::string& html, bool name = false) {
    std::string kept;
    // Every space is replaced, one inside a tag as well, so `html` has to be plain text without
    // markup. Escaping comes before this step, as it would otherwise turn the & of &nbsp; into
    // text.
    for (char ch : html) kept += ch == ' ' ? std::string("&nbsp;") : std::string(1, ch);
    return std::string(name ? "<td class=\"name\">" : "<td>") + kept + "</td>";
}

std::string JointTable(const std::vector<RomJoint>& joints, const std::vector<RomPose>& poses,
                       const std::vector<RomJointSummary>& summary, const MethodComparison& c) {
    // A model without extent would make the fraction divide by zero; with 1 the column shows the
    // distance itself times 100.
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    std::string html = std::string("<table><thead><tr><th class=\"name\">joint</th><th class=\"name\">parent</th>"
                                   "<th class=\"name\">differ most at</th><th>largest distance</th><th>of size</th>"
                                   "<th>least volume, ") + kLinearName + "</th><th class=\"name\">at</th><th>least volume, " +
                       kDualQuaternionName + "</th><th class=\"name\">at</th></tr></thead><tbody>\n";
    // Without poses the summary's zeros index nothing, so the table then keeps only its header.
    for (size_t j = 0; j < joints.size() && !poses.empty(); ++j) {
        const RomJointSummary& s = summary[j];
        const double largest = LargestDistance(c, s.worst);
        const int parent = joints[j].parentJoint;
        // The row carries the frame's number from c.frames, not the pose index, since the two
        // differ when the frames do not start at 0.
        html += "<tr data-frame=\"" + std::to_string(c.frames[s.worst]) + "\">" + Cell(HtmlEscape(joints[j].name), true) +
                Cell(parent < 0 ? "" : HtmlEscape(joints[static_cast<size_t>(parent)].name), true) +
                Cell(largest < c.agreement ? "agree" : HtmlEscape(PoseText(joints, poses[s.worst])), true) +
                Cell(Format("%.4g", largest)) + Cell(Format("%.3f %%", 100.0 * largest / size)) +
                Cell(Volume(c, s.leastLbs, false)) + Cell(HtmlEscape(PoseText(joints, poses[s.leastLbs])), true) +
                Cell(Volume(c, s.leastDqs, true)) + Cell(HtmlEscape(PoseText(joints, poses[s.leastDqs])), true) + "</tr>\n";
    }
    return html + "</tbody></table>\n";
}

std::string PoseTable(const std::vector<RomJoint>& joints, const std::vector<RomPose>& poses, const MethodComparison& c) {
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    std::string html = std::string("<table><thead><tr><th>frame</th><th class=\"name\">joint</th><th class=\"name\">motion</th>"
                                   "<th>angle</th><th>largest distance</th><th>of size</th><th>volume, ") +
                       kLinearName + "</th><th>volume, " + kDualQuaternionName + "</th></tr></thead><tbody>\n";
    for (size_t f = 0; f < poses.size(); ++f) {
        const RomJoint& j = joints[static_cast<size_t>(poses[f].joint)];
        const double largest = LargestDistance(c, f);
        // The motion goes in unescaped because RomMotionName builds it from fixed words and the
        // letters x, y and z; the joint's name comes from the model and needs escaping.
        html += "<tr data-frame=\"" + std::to_string(c.frames[f]) + "\">" + Cell(std::to_string(c.frames[f])) +
                Cell(HtmlEscape(j.name), true) + Cell(RomMotionName(j, poses[f].motion), true) +
                Cell(Format("%g\u00b0", poses[f].degrees)) + Cell(Format("%.5g", largest)) +
                Cell(Format("%.3f %%", 100.0 * largest / size)) + Cell(Volume(c, f, false)) + Cell(Volume(c, f, true)) +
                "</tr>\n";
    }
    return html + "</tbody></table>\n";
}

}  // namespace

void WriteRomPage(const std::vector<RomJoint>& joints, const std::vector<RomPose>& poses,
                  const std::vector<RomJointSummary>& summary, const std::vector<std::string>& pictures,
                  const std::vector<ComparedMesh>& meshes, const MethodComparison& c, ComparePage page,
                  const StagedOutput& out) {
    // Labels are appended one per pose in run order, so `page` has to arrive without any for label
    // f to belong to frame f.
    for (const RomPose& pose : poses)
        page.frameLabels.push_back(joints[static_cast<size_t>(pose.joint)].name + " " + PoseText(joints, pose));
    for (size_t j = 0; j < joints.size() && !poses.empty(); ++j) {
        const size_t f = summary[j].worst;
        // A joint that stays below the agreement gets no marker, in step with the "agree" in its
        // table row.
        if (LargestDistance(c, f) < c.agreement) continue;
        page.markers.push_back({c.frames[f], "most",
                                joints[j].name + " " + PoseText(joints, poses[f]) + ": where the methods differ most for " +
                                    joints[j].name + " (" + Format("%.4g", LargestDistance(c, f)) + ")"});
    }
    // Comes after the loops above because it takes `page` with its labels and markers filled in.
    WriteViewerFiles(c, page, out);

    const std::string title = "Range of motion of " + page.modelName + ": " + kLinearName + " and " + kDualQuaternionName;
    std::string html = PageStart(page, title);
    std::string open;
    // c.meshes runs in the order of `meshes`. The names are escaped here, as the finished list
    // goes into the HTML as it is.
    for (size_t m = 0; m < meshes.size(); ++m)
        if (!c.meshes[m].closed) open += (open.empty() ? "" : ", ") + HtmlEscape(meshes[m].name);
    html += "<p>From the bind pose, each of " + std::to_string(joints.size()) +
            " joints in turn, the joints below it carried along: <b>twist</b> about its bone (from the joint to its "
            "child joints; a leaf's, from its parent to it) and two <b>bends</b> about the axes across it (bend_x, "
            "bend_y, bend_z: the world axis each is nearest to), by the right-hand rule, " +
            std::to_string(poses.size()) + " poses in all, one frame each. Model size " + Format("%.4g", c.modelSize) +
            " (bounding box diagonal at the bind pose).";
    if (!open.empty()) html += " Not closed, so no volume: " + open + ".";
    html += " Every number per pose is in <a href=\"rom.csv\">rom.csv</a>.</p>\n";
    if (c.Agree())
        html += "<p class=\"agree\">The methods agree in every pose: no point lies further apart than " +
                Format("%.3g", c.largest) + ", below " + Format("%.3g", c.agreement) + " (" +
                Format("%g", kAgreementFraction) + " of the model's size). The colour map stays neutral.</p>\n";
    html += ViewerSection(c, page);
    html += "<h2>Per joint</h2>\n" + JointTable(joints, poses, summary, c);
    html += "<h2>Each joint where the methods differ most</h2>\n";
    // A picture's index is its joint's, so there may be no more pictures than joints.
    for (size_t j = 0; j < pictures.size(); ++j)
        html += "<p><img src=\"" + HtmlEscape(pictures[j]) + "\" alt=\"" + HtmlEscape(joints[j].name) + "\"></p>\n";
    html += "<h2>Per pose</h2>\n<details><summary>" + std::to_string(poses.size()) + " rows</summary>\n" +
            PoseTable(joints, poses, c) + "</details>\n";
    html += PageEnd();
    WriteWholeFile(out.Path("index.html"), html, (std::filesystem::path(out.Dir()) / "index.html").string());
}

}  // namespace vorlane
