/*
 * Lets a run write into a staging folder and moves the result into the output folder only at the
 * end. The constructor checks the target and creates the staging folder, Path gives the place to
 * write each file, Commit moves all of it by renames, and the destructor removes what was not
 * committed. Renames work only within one file system, which decides where the staging folder
 * lies. Input files are known by device and inode, so that no spelling of a path lets a run
 * replace what it reads. State is checked again in Commit, as other processes may change the
 * folder meanwhile.
 */
#include "io/staged_output.h"
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include "tool_error.h"
#include "io/output_dir.h"

namespace vorlane {
namespace fs = std::filesystem;
namespace {

std::string Megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

// Shows three names at most: four or more end in ", ...", exactly three are listed without it.
std::string ListOf(const std::vector<std::string>& names) {
    std::string list;
    for (size_t i = 0; i < names.size() && i < 3; ++i) list += (i ? ", " : "") + names[i];
    return names.size() > 3 ? list + ", ..." : list;
}

// The staging folder's name beside DIR without its process id: .NAME.vorlane-staging-, with NAME
// cut so that the whole, with any process id, fits the 255 bytes a file name may have.
std::string StagingPrefix(const std::string& name) {
    const std::string tail = ".vorlane-staging-";
    // 255 less the leading dot, the 17 bytes of the tail and 10 digits leaves 227. A name of 240
    // bytes is cut to 227, and the whole then takes at most 255.
    const size_t room = 255 - 1 - tail.size() - 10;
    return "." + name.substr(0, room) + tail;
}

// Removes the staging folders in `where` named `prefix` + a process id whose process no longer
// exists (a run killed by SIGKILL or a power cut); a live process's folder, or another's that
// cannot be told, is left alone.
void RemoveDeadRunsStaging(const fs::path& where, const std::string& prefix, std::vector<std::string>& removed) {
    std::error_code ec;
    // Collected first and deleted after the loop, so that the folder does not change under its
    // iterator.
    std::vector<fs::path> dead;
    for (auto it = fs::directory_iterator(where, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // At most 9 digits, so that std::stol below cannot overflow and throw.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::stol(digits);
        // kill with 0 or a negative number addresses process groups, not one process, so such a
        // number must not reach it.
        if (pid <= 0 || pid == static_cast<long>(getpid())) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone means
        // that it is gone; EPERM means that it lives under another user, and its folder stays.
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH && it->is_directory(ec)) dead.push_back(it->path());
    }
    for (const fs::path& folder : dead) {
        fs::remove_all(folder, ec);
        // A folder that could not be removed is not reported and does not stop the run.
        if (!ec) removed.push_back(folder.string());
    }
}

}  // namespace

// Checks the target first, then creates missing parents, clears leftovers and makes the staging
// folder with its subfolders. If a constructor throws, the destructor does not run, so each
// failure after the first folder is created has to undo the earlier steps itself.
StagedOutput::StagedOutput(const std::string& dir, bool overwrite, const std::vector<RunInput>& inputs,
                           const std::vector<std::string>& folders)
    : m_dir(dir), m_folders(folders), m_overwrite(overwrite) {
    if (dir.empty()) throw ToolError("the output folder name is empty");
    const std::string name = fs::path(dir).lexically_normal().filename().string();
    if (name.size() > 255)
        throw ToolError("cannot create the output folder " + dir + ": its name is " + std::to_string(name.size()) +
                        " bytes long, more than the 255 a file name may have");
    // stat follows links, so the identity is that of the file itself. An input that is empty or
    // cannot be found is skipped here, and nothing guards it later.
    for (const RunInput& input : inputs) {
        struct stat info {};
        if (!input.path.empty() && stat(input.path.c_str(), &info) == 0)
            m_inputs.push_back({static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                                input.role, input.path});
    }
    std::error_code ec;
    fs::path path = fs::path(dir).lexically_normal();
    // "out/" has an empty last component; its parent path is "out", which gives the staging folder
    // a name to build on.
    if (path.has_filename() == false && path.has_parent_path()) path = path.parent_path();
    // Before any work: a DIR that cannot be reached (a symlink loop, a dangling link) fails now,
    // not after every frame is written, and says why.
    struct stat target {};
    // ENOENT is let through, as it is the normal case of a new folder; the next check singles out
    // the dangling link, which gives the same error.
    if (stat(path.c_str(), &target) != 0 && errno != ENOENT)
        throw ToolError("cannot create the output folder " + dir + ": " + std::strerror(errno));
    if (fs::is_symlink(fs::symlink_status(path, ec)) && !fs::exists(path, ec))
        throw ToolError("cannot create the output folder " + dir + ": it is a symbolic link to " +
                        fs::read_symlink(path, ec).string() + ", which does not exist");
    const bool exists = fs::exists(path, ec);
    if (exists && !fs::is_directory(path, ec)) throw ToolError("cannot write to " + dir + ": it is a file, not a folder");
    if (exists) {
        // Set early because CheckFoldersReplaceable and OtherRunFiles look in m_dir.
        m_dir = path.string();
        CheckFoldersReplaceable();
        const std::vector<std::string> old = OtherRunFiles();
        if (!old.empty() && !overwrite)
            throw ToolError(dir + " already holds " + std::to_string(old.size()) + " file" + (old.size() == 1 ? "" : "s") +
                            " of another run (" + ListOf(old) + "); give --overwrite to replace them, or another --out");
        if (access(path.c_str(), W_OK | X_OK) != 0)
            throw ToolError("cannot write to the output folder " + dir + ": " + std::strerror(errno));
    }

    fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::vector<fs::path> missing;
    // Climbs until a folder exists, so the deepest missing one comes first. For a/b/out with no a,
    // the list is a/b, a, and the loop below walks it backwards to create a before a/b.
    for (fs::path p = parent; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (!p.has_parent_path() || p.parent_path() == p) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it, ec) || ec) {
            const std::string why = ec ? ec.message() : "cannot be created";
            RemoveCreatedParents();
            throw ToolError("cannot create the output folder " + dir + ": " + why);
        }
        // Noted only after this run made the folder, so that a rollback does not touch one that
        // was there before.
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
    RemoveDeadRunsStaging(parent, StagingPrefix(path.filename().string()), m_removedLeftovers);
    if (exists) RemoveDeadRunsStaging(path, ".vorlane-staging-", m_removedLeftovers);
    const std::string pid = std::to_string(static_cast<long>(getpid()));
    m_staging = inside ? (path / (".vorlane-staging-" + pid)).string()
                       : (parent / (StagingPrefix(path.filename().string()) + pid)).string();
    fs::remove_all(m_staging, ec);  // left by an earlier process of the same number
    if (!fs::create_directory(m_staging, ec) || ec) {
        const std::string why = ec ? ec.message() : "it exists";
        RemoveCreatedParents();
        throw ToolError("cannot create the output folder " + dir + ": " + why);
    }
    for (const std::string& folder : m_folders) {
        // Makes a single level, so the parent of a nested name must come earlier in the list.
        if (fs::create_directory(fs::path(m_staging) / folder, ec) && !ec) continue;
        fs::remove_all(m_staging, ec);
        RemoveCreatedParents();
        throw ToolError("cannot create the output folder " + dir + ": " + (fs::path(m_staging) / folder).string() +
                        " cannot be created");
    }
    m_dir = path.string();
}

// A run that ends early, by an exception say, leaves neither staging folder nor new parents
// behind. The exception is m_keepStaging: the staging folder then holds files of the output folder
// that could not be put back.
StagedOutput::~StagedOutput() {
    if (m_committed || m_keepStaging) return;
    std::error_code ec;
    fs::remove_all(m_staging, ec);
    RemoveCreatedParents();
}

void StagedOutput::RemoveCreatedParents() const {
    std::error_code ec;
    // Innermost first, as fs::remove deletes only an empty folder. For the same reason a parent
    // that something else has been put into stays.
    for (auto made = m_createdParents.rbegin(); made != m_createdParents.rend(); ++made) fs::remove(*made, ec);
}

// Gives the input that the path leads to, also through a link, or null if there is none or the
// path does not exist. The pointer is into m_inputs and lives as long as that list is unchanged.
const StagedOutput::FileId* StagedOutput::InputAt(const std::string& path) const {
    struct stat info {};
    if (m_inputs.empty() || stat(path.c_str(), &info) != 0) return nullptr;
    for (const FileId& input : m_inputs)
        if (input.device == static_cast<unsigned long long>(info.st_dev) && input.inode == static_cast<unsigned long long>(info.st_ino))
            return &input;
    return nullptr;
}

// Leaves out this run's own inputs, so reading a file from the output folder does not count as
// finding another run there. Names from subfolders carry "folder/" in front, and Commit tells the
// two kinds apart by that slash.
std::vector<std::string> StagedOutput::OtherRunFiles() const {
    std::vector<std::string> others;
    for (const std::string& name : RunFilesIn(m_dir))
        if (!InputAt((fs::path(m_dir) / name).string())) others.push_back(name);
    for (const std::string& folder : m_folders)
        for (const std::string& name : RunFilesIn((fs::path(m_dir) / folder).string()))
            if (!InputAt((fs::path(m_dir) / folder / name).string())) others.push_back(folder + "/" + name);
    return others;
}

// A run's subfolder is replaced as a whole, so it may hold nothing but files that a run writes,
// and none of this run's inputs.
void StagedOutput::CheckFoldersReplaceable() const {
    std::error_code ec;
    for (const std::string& folder : m_folders) {
        const fs::path path = fs::path(m_dir) / folder;
        // Looks at the entry itself, so a symbolic link to a folder is refused rather than
        // followed.
        const fs::file_status status = fs::symlink_status(path, ec);
        if (!fs::exists(status)) continue;
        if (!fs::is_directory(status))
            throw ToolError("cannot write to " + path.string() + ": it is " +
                            (fs::is_symlink(status) ? "a symbolic link" : "a file") + ", not a folder");
        const std::vector<std::string> runFiles = RunFilesIn(path.string());
        std::vector<std::string> foreign;
        for (auto it = fs::directory_iterator(path, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (std::find(runFiles.begin(), runFiles.end(), name) == runFiles.end() ||
                InputAt(it->path().string()))
                foreign.push_back(name);
        }
        // A listing that broke off may have missed entries, so it must not pass as a clean result.
        if (ec) throw ToolError("cannot read the output folder " + path.string() + ": " + ec.message());
        std::sort(foreign.begin(), foreign.end());
        if (!foreign.empty())
            throw ToolError(path.string() + " holds " + std::to_string(foreign.size()) + " entr" +
                            (foreign.size() == 1 ? "y" : "ies") + " that no run writes (" + ListOf(foreign) +
                            "), and a run replaces that folder whole; move " + (foreign.size() == 1 ? "it" : "them") +
                            " away or give another --out");
    }
}

bool StagedOutput::IsFolder(const std::string& name) const {
    return std::find(m_folders.begin(), m_folders.end(), name) != m_folders.end();
}

// The input check is made on the final place, although the returned path lies in the staging
// folder: the write itself would do no harm, the later move would.
std::string StagedOutput::Path(const std::string& name) const {
    const std::string final = (fs::path(m_dir) / name).string();
    if (const FileId* input = InputAt(final))
        throw ToolError("cannot write " + final + ": it is " + input->role + " of this run (" + input->path +
                        "), which a run never writes over; give another --out");
    return (fs::path(m_staging) / name).string();
}

// Sets no space aside; it compares the estimate with what is free now, so a later write can still
// fail.
void StagedOutput::Reserve(std::uint64_t bytes) const {
    struct statvfs fsInfo {};
    if (statvfs(m_staging.c_str(), &fsInfo) != 0) return;  // nothing known: the writes will tell
    // Counts the blocks open to ordinary users: 250,000 blocks of 4096 bytes are 1,024,000,000
    // bytes, shown as 1024.0 MB.
    const std::uint64_t freeBytes = static_cast<std::uint64_t>(fsInfo.f_bavail) * fsInfo.f_frsize;
    if (bytes > freeBytes)
        throw ToolError("not enough room for the output: the run needs about " + Megabytes(bytes) +
                        ", and the file system of " + m_dir + " has " + Megabytes(freeBytes) +
                        " free; free some space, write elsewhere (--out) or fewer frames (--frames)");
}

// Everything that can be refused is checked before the first file moves. After that, old files go
// aside and new ones come in, and a failed rename goes through undo. An exception leaves
// m_committed false, so the destructor still cleans up.
void StagedOutput::Commit() {
    std::error_code ec;
    // Without an output folder a single rename brings the complete result into place, with no
    // moment at which only part of it shows.
    if (!fs::exists(m_dir, ec)) {
        fs::rename(m_staging, m_dir, ec);
        if (ec) throw ToolError("cannot move the frames into " + m_dir + ": " + ec.message());
        m_committed = true;
        return;
    }
    // Another run may have filled DIR while this one was writing: mixing the two is refused.
    const std::vector<std::string> others = OtherRunFiles();
    if (!m_overwrite && !others.empty())
        throw ToolError(m_dir + " received " + std::to_string(others.size()) + " file" + (others.size() == 1 ? "" : "s") +
                        " of another run (" + ListOf(others) + ") while this one ran; nothing of this run was kept");
    std::vector<fs::path> staged;
    for (auto it = fs::directory_iterator(m_staging, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        staged.push_back(it->path());
    if (ec) throw ToolError("cannot move the frames into " + m_dir + ": " + ec.message());
    // Called for its exception alone; the returned path is not used.
    for (const fs::path& from : staged) Path(from.filename().string());  // an input may have appeared there
    CheckFoldersReplaceable();  // something else may have been put there meanwhile

    // What DIR loses: the other run's files if overwriting, every file a staged one replaces,
    // and each of the run's folders whole (which takes the other run's files in it along).
    std::vector<std::string> replaced;
    // Names with a slash lie in a subfolder that is moved as a whole below, so they need no move
    // of their own.
    for (const std::string& name : m_overwrite ? others : std::vector<std::string>{})
        if (name.find('/') == std::string::npos) replaced.push_back(name);
    for (const fs::path& from : staged) {
        const fs::path to = fs::path(m_dir) / from.filename();
        const fs::file_status status = fs::symlink_status(to, ec);
        // A folder that has a staged file's name but is not one of the run's own is not set aside;
        // the rename onto it then fails and leads to undo. The search keeps a name that is already
        // listed from being moved twice, as the second rename would find nothing.
        if (fs::exists(status) && (!fs::is_directory(status) || IsFolder(from.filename().string())) &&
            std::find(replaced.begin(), replaced.end(), from.filename().string()) == replaced.end())
            replaced.push_back(from.filename().string());
    }
    // Aside into the staging folder first (same file system, so each move is a rename), so
    // that a failure further on can give DIR back what it held.
    const fs::path aside = fs::path(m_staging) / ".replaced";
    std::vector<std::string> setAside;
    std::vector<fs::path> moved;
    // Does not return: both ways out throw, so the loops below need no exit after calling it.
    const auto undo = [&](const std::string& why) {
        std::error_code ignored;
        for (const fs::path& done : moved) fs::remove(done, ignored);
        std::vector<std::string> lost;
        for (const std::string& name : setAside) {
            fs::rename(aside / name, fs::path(m_dir) / name, ignored);
            if (ignored) lost.push_back(name);
        }
        if (!lost.empty()) {
            // Set before the throw, because the destructor would otherwise delete the only copies
            // of these files.
            m_keepStaging = true;
            throw ToolError(why + "; and " + ListOf(lost) + " could not be put back into " + m_dir + ": they are in " +
                            aside.string());
        }
        throw ToolError(why + "; " + m_dir + " keeps what it held");
    };
    if (!replaced.empty()) {
        fs::create_directory(aside, ec);
        if (ec) throw ToolError("cannot move the frames into " + m_dir + ": " + aside.string() + ": " + ec.message());
    }
    for (const std::string& name : replaced) {
        fs::rename(fs::path(m_dir) / name, aside / name, ec);
        if (ec) undo("cannot replace " + (fs::path(m_dir) / name).string() + ": " + ec.message());
        // Recorded after the rename succeeded, so undo puts back only what was really moved.
        setAside.push_back(name);
    }
    for (const fs::path& from : staged) {
        if (from == aside) continue;
        const fs::path to = fs::path(m_dir) / from.filename();
        fs::rename(from, to, ec);
        if (ec) undo("cannot move the frames into " + m_dir + ": " + to.string() + ": " + ec.message());
        moved.push_back(to);
    }
    // Set before the clean-up: the result is in place, so trouble in deleting the staging folder,
    // and the replaced files in it, is not treated as a failure of the run.
    m_committed = true;
    fs::remove_all(m_staging, ec);
}

}  // namespace vorlane
