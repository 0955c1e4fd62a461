#include "rom/rom_table.h"
#include <cmath>
#include <cstdio>
#include "compare/compare_table.h"

namespace vorlane {
namespace {

std::string Degrees(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string VolumeText(const std::vector<RomJoint>& joints, const std::vector<RomPose>& poses,
                       const MethodComparison& c, size_t f, bool dqs) {
    const double v = ClosedVolume(c, f, dqs);
    if (std::isnan(v)) return "-";
    char text[96];
    std::snprintf(text, sizeof text, "%.1f %% (%s)", 100.0 * v, PoseText(joints, poses[f]).c_str());
    return text;
}

}  // namespace

std::string RomCsv(const std::vector<RomJoint>& joints, const std::vector<RomPose>& poses, const MethodComparison& c) {
    std::string csv = "joint,motion,angle_deg,largest_distance,largest_distance_fraction,volume_lbs,volume_dqs\n";
    const double size = c.modelSize > 0.0 ? c.modelSize : 1.0;
    for (size_t f = 0; f < poses.size(); ++f) {
        const RomJoint& j = joints[static_cast<size_t>(poses[f].joint)];
        const double largest = LargestDistance(c, f);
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
                  "of size", "least volume: linear (envelope)", "dual quaternion (VorlaneOp)");
    std::string text = line;
    for (size_t j = 0; j < joints.size(); ++j) {
        const RomJointSummary& s = summary[j];
        if (poses.empty()) break;
        const std::string name = joints[j].name.size() > 18 ? joints[j].name.substr(0, 17) + "~" : joints[j].name;
        const double largest = LargestDistance(c, s.worst);
        // The degree sign is two bytes, which printf's width counts as two columns.
        const std::string at = PoseText(joints, poses[s.worst]);
        std::snprintf(line, sizeof line, "%-18s  %-*s  %11.5g %7.3f%%  %-32s  %s\n", name.c_str(), 17, at.c_str(),
                      largest, 100.0 * largest / size, VolumeText(joints, poses, c, s.leastLbs, false).c_str(),
                      VolumeText(joints, poses, c, s.leastDqs, true).c_str());
        text += line;
    }
    return text;
}

}  // namespace vorlane
