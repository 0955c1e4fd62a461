/*
 * Formats a run's numbers twice: as CSV with one row per pose, and rounded as aligned lines with
 * one per joint. PoseText is the shared wording for a pose, which the page uses too. RomTableText
 * reads the poses through the indices in the summary, so both must come from the same run.
 */
#include "rom/rom_table.h"
#include <cmath>
#include <cstdio>
#include "compare/compare_table.h"
#include "method_names.h"

namespace vorlane {
namespace {

std::string Degrees(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// `text` padded with spaces to `width` characters as a terminal shows them (UTF-8).
std::string Padded(const std::string& text, size_t width) {
    size_t shown = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "twist 180°" is 11
    // bytes but 10 characters, so a width of 16 adds 6 spaces.
    for (char ch : text) shown += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return text + std::string(shown < width ? width - shown : 0, ' ');
}

std::string VolumeText(const std::vector<RomJoint>& joints, const std::vector<RomPose>& poses,
                       const MethodComparison& c, size_t f, bool dqs) {
    const double v = ClosedVolume(c, f, dqs);
    // Without a closed mesh no pose is named either, since the summary then holds just the joint's
    // first pose.
    if (std::isnan(v)) return "-";
    char text[96];
    std::snprintf(text, sizeof text, "%.1f %% (%s)", 100.0 * v, PoseText(joints, poses[f]).c_str());
    return text;
}

}  // namespace

std::string RomCsv(const std::vector<RomJoint>& joints, const std::vector<RomPose>& poses, const MethodComparison& c) {
    std::string csv = "joint,motion,angle_deg,largest_distance,largest_distance_fraction,volume_lbs,volume_dqs\n";
    // Keeps the fraction from dividing by zero; for a model without extent it equals the distance.
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    for (size_t f = 0; f < poses.size(); ++f) {
        const RomJoint& j = joints[static_cast<size_t>(poses[f].joint)];
        const double largest = LargestDistance(c, f);
        // The joint's name comes from the model and may hold a comma or a quote, so it goes
        // through CsvField; the motion is made of fixed words and needs no quoting.
        csv += CsvField(j.name) + "," + RomMotionName(j, poses[f].motion) + "," + CsvNumber(poses[f].degrees) + "," +
               CsvNumber(largest) + "," + CsvNumber(largest / size) + "," + CsvNumber(ClosedVolume(c, f, false)) + "," +
               CsvNumber(ClosedVolume(c, f, true)) + "\n";
    }
    return csv;
}

std::string PoseText(const std::vector<RomJoint>& joints, const RomPose& pose) {
    return RomMotionName(joints[static_cast<size_t>(pose.joint)], pose.motion) + " " + Degrees(pose.degrees) + "\u00b0";
}

std::string RomTableText(const std::vector<RomJoint>& joints, const std::vector<RomPose>& poses,
                         const std::vector<RomJointSummary>& summary, const MethodComparison& c) {
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    char line[512];
    std::snprintf(line, sizeof line, "%-18s  %-16s  %11s %8s  %-31s  %s\n", "joint", "differ most at", "largest",
                  "of size", (std::string("least volume: ") + kLinearName).c_str(), kDualQuaternionName);
    std::string text = line;
    for (size_t j = 0; j < joints.size(); ++j) {
        const RomJointSummary& s = summary[j];
        // Leaves the header alone, as poses[s.worst] would be out of range.
        if (poses.empty()) break;
        const std::string name = joints[j].name.size() > 18 ? joints[j].name.substr(0, 17) + "~" : joints[j].name;
        const double largest = LargestDistance(c, s.worst);
        const std::string at = largest < c.agreement ? "agree" : PoseText(joints, poses[s.worst]);
        // Padded does the work of %-16s here because printf counts bytes and the degree sign takes
        // two. %7.3f and its percent sign together fill the 8 characters of the header's "of size"
        // column.
        std::snprintf(line, sizeof line, "%s  %s  %11.5g %7.3f%%  %s  %s\n", Padded(name, 18).c_str(),
                      Padded(at, 16).c_str(), largest, 100.0 * largest / size,
                      Padded(VolumeText(joints, poses, c, s.leastLbs, false), 31).c_str(),
                      VolumeText(joints, poses, c, s.leastDqs, true).c_str());
        text += line;
    }
    return text;
}

}  // namespace vorlane
