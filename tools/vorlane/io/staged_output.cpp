#include "io/staged_output.h"
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include "cli/tool_error.h"
#include "io/output_dir.h"

namespace vorlane {
namespace fs = std::filesystem;
namespace {

std::string Megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

std::string ListOf(const std::vector<std::string>& names) {
    std::string list;
    for (size_t i = 0; i < names.size() && i < 3; ++i) list += (i ? ", " : "") + names[i];
    return names.size() > 3 ? list + ", ..." : list;
}

}  // namespace

StagedOutput::StagedOutput(const std::string& dir, bool overwrite) : m_dir(dir), m_overwrite(overwrite) {
    if (dir.empty()) throw ToolError("the output folder name is empty");
    std::error_code ec;
    fs::path path = fs::path(dir).lexically_normal();
    if (path.has_filename() == false && path.has_parent_path()) path = path.parent_path();
    const bool exists = fs::exists(path, ec);
    if (exists && !fs::is_directory(path, ec)) throw ToolError("cannot write to " + dir + ": it is a file, not a folder");
    if (exists) {
        const std::vector<std::string> old = RunFilesIn(path.string());
        if (!old.empty() && !overwrite)
            throw ToolError(dir + " already holds " + std::to_string(old.size()) + " file" + (old.size() == 1 ? "" : "s") +
                            " of another run (" + ListOf(old) + "); give --overwrite to replace them, or another --out");
        if (access(path.c_str(), W_OK | X_OK) != 0)
            throw ToolError("cannot write to the output folder " + dir + ": " + std::strerror(errno));
    }

    fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::vector<fs::path> missing;
    for (fs::path p = parent; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (!p.has_parent_path() || p.parent_path() == p) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it, ec) || ec) {
            const std::string why = ec ? ec.message() : "cannot be created";
            for (auto made = m_createdParents.rbegin(); made != m_createdParents.rend(); ++made) fs::remove(*made, ec);
            throw ToolError("cannot create the output folder " + dir + ": " + why);
        }
        m_createdParents.push_back(it->string());
    }
    // Beside DIR, so that a run in progress never shows in it; inside an existing DIR that is a
    // file system of its own or whose parent cannot be written, since a move stays on one.
    bool inside = false;
    if (exists) {
        struct stat dirInfo {}, parentInfo {};
        inside = stat(path.c_str(), &dirInfo) == 0 &&
                 (stat(parent.c_str(), &parentInfo) != 0 || parentInfo.st_dev != dirInfo.st_dev ||
                  access(parent.c_str(), W_OK | X_OK) != 0);
    }
    const std::string pid = std::to_string(static_cast<long>(getpid()));
    m_staging = inside ? (path / (".vorlane-staging-" + pid)).string()
                       : (parent / ("." + path.filename().string() + ".vorlane-staging-" + pid)).string();
    fs::remove_all(m_staging, ec);  // left by an earlier process of the same number
    if (!fs::create_directory(m_staging, ec) || ec) {
        const std::string why = ec ? ec.message() : "it exists";
        for (auto made = m_createdParents.rbegin(); made != m_createdParents.rend(); ++made) fs::remove(*made, ec);
        throw ToolError("cannot create the output folder " + dir + ": " + why);
    }
    m_dir = path.string();
}

StagedOutput::~StagedOutput() {
    if (m_committed) return;
    std::error_code ec;
    fs::remove_all(m_staging, ec);
    for (auto made = m_createdParents.rbegin(); made != m_createdParents.rend(); ++made) fs::remove(*made, ec);
}

std::string StagedOutput::Path(const std::string& name) const { return (fs::path(m_staging) / name).string(); }

void StagedOutput::Reserve(std::uint64_t bytes) const {
    struct statvfs fsInfo {};
    if (statvfs(m_staging.c_str(), &fsInfo) != 0) return;  // nothing known: the writes will tell
    const std::uint64_t freeBytes = static_cast<std::uint64_t>(fsInfo.f_bavail) * fsInfo.f_frsize;
    if (bytes > freeBytes)
        throw ToolError("not enough room for the output: the run needs about " + Megabytes(bytes) +
                        ", and the file system of " + m_dir + " has " + Megabytes(freeBytes) +
                        " free; free some space, write elsewhere (--out) or fewer frames (--frames)");
}

void StagedOutput::Commit() {
    std::error_code ec;
    if (!fs::exists(m_dir, ec)) {
        fs::rename(m_staging, m_dir, ec);
        if (ec) throw ToolError("cannot move the frames into " + m_dir + ": " + ec.message());
        m_committed = true;
        return;
    }
    if (m_overwrite)
        for (const std::string& old : RunFilesIn(m_dir)) {
            fs::remove(fs::path(m_dir) / old, ec);
            if (ec) throw ToolError("cannot remove " + (fs::path(m_dir) / old).string() + ": " + ec.message());
        }
    std::vector<fs::path> staged, moved;
    for (auto it = fs::directory_iterator(m_staging, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        staged.push_back(it->path());
    if (ec) throw ToolError("cannot move the frames into " + m_dir + ": " + ec.message());
    for (const fs::path& from : staged) {
        const fs::path to = fs::path(m_dir) / from.filename();
        fs::rename(from, to, ec);
        if (ec) {
            const std::string why = ec.message();
            for (const fs::path& done : moved) fs::remove(done, ec);
            throw ToolError("cannot move the frames into " + m_dir + ": " + why);
        }
        moved.push_back(to);
    }
    fs::remove(m_staging, ec);
    m_committed = true;
}

}  // namespace vorlane
