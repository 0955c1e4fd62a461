/*
 * Runs the import in a child process and turns whatever happens there into a validated Model or a
 * ToolError. RunImport, in the child, does the prechecks, reads with assimp and writes progress
 * markers and one tagged message; ImportModel, in the parent, takes them off in the same order, so
 * the two must change together. The parent looks first for a fault of the program itself, then for
 * a timeout, then for a child that failed, and only then at the message's tag.
 */
#include "io/import_model.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include "io/assimp_reader.h"
#include "io/child_process.h"
#include "io/gltf_precheck.h"
#include "io/md5_precheck.h"
#include "io/model_serialization.h"
#include "io/sanitizer_report.h"
#include "io/visible_text.h"
#include "rig/model_validation.h"
#include "tool_error.h"

namespace vorlane {
namespace {

// The child's reply: kGltfValid if the glTF check passed, kAssimpStarted, then one tagged
// message; the markers tell the parent how far a child that died had come.
constexpr char kModel = 'M', kError = 'E', kOutOfMemory = 'L', kGltfValid = 'G', kAssimpStarted = 'A';

// Shifting by 20 divides by 1048576 and rounds down: 1 GiB reads "1024 MB", and less than 1 MiB
// reads "0 MB".
std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// The child's work. The result is 0 whenever the reply was written, even if that reply is an
// error, because the parent learns of a refused file from the tag; 1 means that a write failed.
int RunImport(const std::string& path, int fd) {
    std::string message;
    try {
        // Sent at once rather than with the message, so that the parent has it even if assimp then
        // crashes. Files that are not glTF, or that tinygltf cannot read, send no such marker.
        if (PrecheckGltf(path) == GltfVerdict::Valid && !WriteAll(fd, std::string(1, kGltfValid))) return 1;
        PrecheckMd5Mesh(path);
        // Written after both prechecks, so a child that dies later is reported as a crash of
        // assimp. A precheck that throws skips this line, and its error then reaches the parent
        // without the marker.
        if (!WriteAll(fd, std::string(1, kAssimpStarted))) return 1;
        // Serializing inside the try block means that running out of memory while packing the
        // model is reported like running out while reading it.
        message = kModel + SerializeModel(ReadWithAssimp(path));
    } catch (const std::bad_alloc&) {
        // The tag is enough, because the parent knows the limit and words the message.
        message = std::string(1, kOutOfMemory);
    } catch (const std::out_of_range& e) {
        // The library's bounds check, not ours: a count or offset in the file points past its data.
        message = kError + path + ": the importer found an index or size in the file out of range (" + e.what() + ")";
    } catch (const std::exception& e) {
        // This handler must stay last: bad_alloc and out_of_range derive from std::exception and
        // would otherwise end up here.
        message = kError + std::string(e.what());
    }
    return WriteAll(fd, message) ? 0 : 1;
}

// %g drops trailing zeros: 300.0 gives "300 s" and 0.5 gives "0.5 s".
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

// Picks one explanation for a child that gave no usable reply, trying the narrower causes first;
// each branch throws, so the order of the tests decides what the user reads.
[[noreturn]] void ReportFailedChild(const std::string& path, const ChildResult& child, bool gltfValid,
                                    bool assimpStarted, std::uint64_t addressSpace, std::ostream* messages) {
    // What the importer said before it died is the first clue to why.
    std::string said;
    // The text goes either to the stream or into the message, and of the messages below only the
    // last one carries it.
    if (WIFSIGNALED(child.status) && !child.errors.empty()) {
        if (messages) *messages << "importer (standard error, " << Visible(path) << "):\n" << VisibleLines(child.errors, "  ");
        else said = " (it wrote: " + Visible(child.errors) + ")";
    }
    // A failed allocation in C code ends in a crash, not in std::bad_alloc: a child that held
    // half of what it may map had come near the limit.
    if (AddressSpaceLimitApplies() && child.peakResidentBytes >= addressSpace / 2)
        throw ToolError(path + ": the importer ran out of the " + Megabytes(addressSpace) +
                        " of address space it may use (" + DescribeStatus(child.status) + " after holding " +
                        Megabytes(child.peakResidentBytes) + ")");
    // Tested after the address-space limit, so a child killed while holding at least half its
    // allowance is put down to the limit where that limit applies.
    if (WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL)
        throw ToolError(path + ": the importer was killed while reading it (by the system, perhaps for want of memory)");
    if (!assimpStarted)
        throw ToolError(path + ": the glTF check (tinygltf) crashed while reading it (" + DescribeStatus(child.status) +
                        "); the file is malformed");
    const std::string why = gltfValid
        ? "; the file is valid glTF (tinygltf reads it and its skins' counts hold), so the fault is the importer's"
        : "; the file is malformed (an index out of range, for example) or the importer faulty";
    throw ToolError(path + ": assimp crashed while reading it (" + DescribeStatus(child.status) + ")" + why + said);
}

}  // namespace

// sysconf gives -1 for a value it cannot tell; half is then 0 and the 1 GiB floor applies. With
// 4194304 pages of 4096 bytes (16 GiB) the result is 8 GiB.
std::uint64_t DefaultImportAddressSpace() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    const std::uint64_t half = pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize / 2 : 0;
    return std::max<std::uint64_t>(half, std::uint64_t(1) << 30);
}

void CheckModelFile(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file is accepted.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) throw ToolError(path + ": no such file");
        throw ToolError(path + ": " + std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) throw ToolError(path + ": is a folder, not a model file");
    if (!S_ISREG(st.st_mode)) {
        const char* what = S_ISFIFO(st.st_mode) ? "a FIFO" : S_ISSOCK(st.st_mode) ? "a socket"
                         : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device" : "not a file";
        throw ToolError(path + ": is " + std::string(what) + ", not a regular file; give a model file");
    }
    // Opening is the real test of read permission, which stat does not give. O_NONBLOCK keeps the
    // call from waiting for a writer should the path be a FIFO by now.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw ToolError(path + ": cannot be read: " + std::strerror(errno));
    close(fd);
}

Model ImportModel(const std::string& path, const ImportLimits& limits) {
    // Done in the parent first, so a mistyped path is reported without starting a child.
    CheckModelFile(path);
    ChildLimits childLimits;
    // The value settled here is also the one the error messages name, so a limit of 0 shows up
    // there as the default actually applied.
    childLimits.addressSpaceBytes = limits.addressSpaceBytes ? limits.addressSpaceBytes : DefaultImportAddressSpace();
    childLimits.timeoutSeconds = limits.timeoutSeconds;
    ChildResult child = RunInChild([&](int fd) { return RunImport(path, fd); }, childLimits);
    if (ReportsOurFault(child.errors)) {
        // Our own code ran in the child: its fault must stop the run (and the tests) as one in
        // this process would.
        std::fprintf(stderr, "vorlane: the import of %s found a fault of vorlane itself:\n%s\n", path.c_str(),
                     child.errors.c_str());
        std::abort();
    }
    // A child that was stopped for time is not counted as having died, so the timeout message
    // covers it. The text of one that did die is left to ReportFailedChild, which keeps it from
    // being shown twice.
    const bool died = !child.timedOut && WIFSIGNALED(child.status);
    if (limits.verbose && limits.messages && !died && !child.errors.empty())
        *limits.messages << "importer (standard error, " << Visible(path) << "):\n" << VisibleLines(child.errors, "  ");
    if (child.timedOut)
        throw ToolError(path + ": the import took longer than " + Seconds(limits.timeoutSeconds) +
                        " and was stopped (allow more with --import-timeout SECONDS)");
    std::string& reply = child.reply;
    // The markers come off in the order they were written. A valid glTF replies "GAM" and the
    // model's bytes, another format "AM" and the bytes, and a file refused by a precheck starts
    // with "E".
    const bool gltfValid = !reply.empty() && reply[0] == kGltfValid;
    if (gltfValid) reply.erase(0, 1);
    const bool assimpStarted = !reply.empty() && reply[0] == kAssimpStarted;
    if (assimpStarted) reply.erase(0, 1);
    // A reply that is empty once the markers are gone means that the child ended before its
    // message.
    if (!child.Succeeded() || reply.empty())
        ReportFailedChild(path, child, gltfValid, assimpStarted, childLimits.addressSpaceBytes, limits.messages);
    if (reply[0] == kOutOfMemory)
        throw ToolError(path + ": the importer ran out of the " + Megabytes(childLimits.addressSpaceBytes) +
                        " of address space it may use");
    if (reply[0] == kError) throw ToolError(reply.substr(1));
    if (reply[0] != kModel) throw ToolError("the model could not be passed on from the importer");
    Model model = DeserializeModel(reply.substr(1));
    // Names are data: a control character in one reaches no terminal and no OBJ line as it is.
    for (Node& node : model.nodes) node.name = Visible(node.name);
    for (Mesh& mesh : model.meshes) {
        mesh.name = Visible(mesh.name);
        for (MeshBone& bone : mesh.bones) bone.name = Visible(bone.name);
    }
    for (Animation& animation : model.animations) animation.name = Visible(animation.name);
    // Runs on the model as the caller will get it, after the names have been replaced.
    ValidateModel(model);
    return model;
}

}  // namespace vorlane
