/*
 * Files are written into a staging folder named after the process, and Publish renames them one by
 * one into the output folder. The destructor cleans up however the run ended, and its treatment of
 * the output folder depends on whether Publish got to its end.
 */
#include "compare/staged_output.h"
#include <filesystem>
#include <unistd.h>
#include "cli/tool_error.h"

namespace vorlane {

namespace fs = std::filesystem;

StagedOutput::StagedOutput(const std::string& dir) : m_dir(dir) {
    if (dir.empty()) throw ToolError("the output folder name is empty");
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        throw ToolError("cannot write to " + dir + ": it is a file, not a folder");
    if (!fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) throw ToolError("cannot create the output folder " + dir + ": " + ec.message());
        m_createdDir = true;
    }
    m_stage = (fs::path(dir) / (".vorlane-compare-" + std::to_string(static_cast<long>(getpid())))).string();
    // Clears what an earlier process with the same number may have left.
    fs::remove_all(m_stage, ec);
    if (!fs::create_directory(m_stage, ec) || ec) {
        const std::string why = ec ? ec.message() : "it exists";
        // The destructor does not run when the constructor throws, so the new folder is removed
        // here.
        if (m_createdDir) fs::remove(dir, ec);
        throw ToolError("cannot write to the output folder " + dir + ": " + why);
    }
}

StagedOutput::~StagedOutput() {
    std::error_code ec;
    fs::remove_all(m_stage, ec);
    if (!m_published && m_createdDir) fs::remove_all(m_dir, ec);
}

std::string StagedOutput::Path(const std::string& name) const { return (fs::path(m_stage) / name).string(); }

void StagedOutput::Publish() {
    std::error_code ec;
    std::vector<fs::path> entries;
    // Listed in full first, since renaming entries while iterating could upset the iteration.
    for (const fs::directory_entry& e : fs::directory_iterator(m_stage, ec)) entries.push_back(e.path());
    if (ec) throw ToolError("cannot read the staging folder " + m_stage + ": " + ec.message());
    for (const fs::path& from : entries) {
        const fs::path to = fs::path(m_dir) / from.filename();
        // A rename replaces a file but not a filled folder.
        if (fs::is_directory(to, ec)) fs::remove_all(to, ec);
        fs::rename(from, to, ec);
        if (ec) throw ToolError("cannot move " + from.filename().string() + " into " + m_dir + ": " + ec.message());
    }
    m_published = true;
}

}  // namespace vorlane
