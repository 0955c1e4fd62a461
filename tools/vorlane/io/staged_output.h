// All-or-nothing output of a run: files are written into a staging folder beside the output
// folder and moved into it only when the run has written every one; a run that fails or is
// interrupted leaves the output folder as it found it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorlane {

// A file the run reads (the model, the animation file, the plug-in), which it must never
// replace or remove: `role` names it in messages ("the model").
struct RunInput {
    std::string role, path;
};

class StagedOutput {
public:
    // Checks `dir` (a folder, or a name not taken yet) and refuses it if it holds the files of
    // another run, unless `overwrite`; then creates the missing parents and the staging folder
    // (.NAME.vorlane-staging-PID beside it, or .vorlane-staging-PID in it when DIR is a file
    // system of its own or its parent cannot be written). Files in DIR that are one of `inputs`
    // (the same file, through any link) are not another run's. `folders` are subfolders of DIR
    // that the run writes whole (their files through Path("FOLDER/NAME")): each replaces DIR's
    // folder of that name on Commit, whose run files count as another run's, and which is
    // refused if it holds anything else (replacing it would lose that). Throws ToolError.
    StagedOutput(const std::string& dir, bool overwrite, const std::vector<RunInput>& inputs = {},
                 const std::vector<std::string>& folders = {});
    // Removes the staging folder and the parents it created unless Commit succeeded.
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Where to write the file that will be DIR/`name`; refuses (ToolError) a DIR/`name` that is
    // one of the run's inputs.
    std::string Path(const std::string& name) const;
    // Refuses (ToolError) a run of about `bytes` that its file system has no room for.
    void Reserve(std::uint64_t bytes) const;
    // Moves the files that the staged ones replace (and, if overwriting, the other run's) aside
    // into the staging folder, moves every staged file into DIR, and only then removes what it
    // set aside. If a move fails, DIR gets back what it held and ToolError is thrown.
    void Commit();

    // The staging folders of earlier runs whose process is gone, which the constructor removed.
    const std::vector<std::string>& RemovedLeftovers() const { return m_removedLeftovers; }

    const std::string& Dir() const { return m_dir; }
    const std::string& StagingDir() const { return m_staging; }

private:
    struct FileId {
        unsigned long long device, inode;
        std::string role, path;
    };
    // The input that `path` is (through links), or null.
    const FileId* InputAt(const std::string& path) const;
    // The other run's files in DIR and its folders ("FOLDER/NAME"), inputs left out.
    std::vector<std::string> OtherRunFiles() const;
    // Refuses (ToolError) a folder of the run that is a file in DIR or holds what is not a run's file.
    void CheckFoldersReplaceable() const;
    bool IsFolder(const std::string& name) const;
    // The parents of DIR that the constructor created, innermost first, if they are empty.
    void RemoveCreatedParents() const;

    std::string m_dir, m_staging;
    std::vector<FileId> m_inputs;
    std::vector<std::string> m_folders;
    bool m_overwrite = false;
    bool m_committed = false;
    bool m_keepStaging = false;  // it holds files of DIR that could not be put back
    std::vector<std::string> m_createdParents;  // innermost last
    std::vector<std::string> m_removedLeftovers;
};

}  // namespace vorlane
