/*
 * Makes the names of frame files and recognises such names again in a folder. IsRunFile has to
 * accept what FrameFileName produces, so the two change together.
 */
#include "io/output_dir.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace vorlane {

// A last frame of 120 gives 4, one of 12345 gives 5.
int FrameNameWidth(int lastFrame) {
    int digits = 1;
    for (long v = lastFrame; v >= 10; v /= 10) ++digits;
    return std::max(4, digits);
}

// The width is a minimum: frame 7 at width 4 is frame_0007.obj, frame 12345 is frame_12345.obj.
std::string FrameFileName(int frame, int width) {
    char name[48];
    std::snprintf(name, sizeof name, "frame_%0*d.obj", width, frame);
    return name;
}

namespace {
bool IsRunFile(const std::string& name) {
    const auto endsWith = [&](const std::string& tail) {
        return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith(".glb")) return true;
    // rom's table and its pictures per joint (rom_NN_JOINT.png).
    if (name == "rom.csv" || (name.rfind("rom_", 0) == 0 && endsWith(".png"))) return true;
    const std::string head = "frame_";
    if (name.rfind(head, 0) != 0 || !endsWith(".obj")) return false;
    // For frame_0012.obj this leaves 14 - 6 - 4 = 4 characters, "0012"; frame_.obj leaves none and
    // is refused.
    const std::string digits = name.substr(head.size(), name.size() - head.size() - 4);
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

std::vector<std::string> RunFilesIn(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsRunFile(name) && !it->is_directory(ec)) names.push_back(name);
    }
    // Directory order is unspecified; sorting keeps messages that list these names stable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vorlane
