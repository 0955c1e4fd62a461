#include "io/output_dir.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include "cli/tool_error.h"

namespace vorlane {

void PrepareOutputDir(const std::string& dir) {
    namespace fs = std::filesystem;
    if (dir.empty()) throw ToolError("the output folder name is empty");
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        throw ToolError("cannot write to " + dir + ": it is a file, not a folder");
    if (!fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) throw ToolError("cannot create the output folder " + dir + ": " + ec.message());
    }
    const std::string probe = (fs::path(dir) / (".vorlane-probe" + std::to_string(static_cast<long>(getpid())))).string();
    std::FILE* f = std::fopen(probe.c_str(), "w");
    if (!f) throw ToolError("cannot write to the output folder " + dir + ": " + std::strerror(errno));
    std::fclose(f);
    std::remove(probe.c_str());
}

std::string FramePath(const std::string& dir, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%04d.obj", frame);
    return (std::filesystem::path(dir) / name).string();
}

}  // namespace vorlane
