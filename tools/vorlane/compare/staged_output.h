// An output folder that receives a run's files whole or not at all: they are written into a
// staging folder inside it and moved into place only once every one of them is complete.
#pragma once
#include <string>
#include <vector>

namespace vorlane {

class StagedOutput {
public:
    // Creates `dir` if missing and the staging folder in it. Throws ToolError when `dir` is a
    // file or cannot be written.
    explicit StagedOutput(const std::string& dir);
    // Removes the staging folder, and `dir` too if this run created it, unless published.
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Where to write the file or folder `name` (relative) for now.
    std::string Path(const std::string& name) const;
    // Moves every staged entry into the output folder, replacing one of the same name left by
    // an earlier run. Throws ToolError.
    void Publish();
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir, m_stage;
    bool m_createdDir = false, m_published = false;
};

}  // namespace vorlane
