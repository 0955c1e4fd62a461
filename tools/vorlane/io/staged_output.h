// All-or-nothing output of a run: files are written into a staging folder beside the output
// folder and moved into it only when the run has written every one; a run that fails or is
// interrupted leaves the output folder as it found it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorlane {

class StagedOutput {
public:
    // Checks `dir` (a folder, or a name not taken yet) and refuses it if it holds the files of
    // another run, unless `overwrite`; then creates the missing parents and the staging folder
    // (.NAME.vorlane-staging-PID beside it, or .vorlane-staging-PID in it when DIR is a file
    // system of its own or its parent cannot be written). Throws ToolError.
    StagedOutput(const std::string& dir, bool overwrite);
    // Removes the staging folder and the parents it created unless Commit succeeded.
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Where to write the file that will be DIR/`name`.
    std::string Path(const std::string& name) const;
    // Refuses (ToolError) a run of about `bytes` that its file system has no room for.
    void Reserve(std::uint64_t bytes) const;
    // Removes the other run's files if overwriting, then moves every staged file into DIR.
    // Throws ToolError, and leaves none of them in DIR, if a move fails.
    void Commit();

    const std::string& Dir() const { return m_dir; }
    const std::string& StagingDir() const { return m_staging; }

private:
    std::string m_dir, m_staging;
    bool m_overwrite = false;
    bool m_committed = false;
    std::vector<std::string> m_createdParents;  // innermost last
};

}  // namespace vorlane
