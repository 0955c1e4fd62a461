#include "session/plugin_host.h"
#include <dlfcn.h>
#include <sys/wait.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include "simhost/host.h"
#include "io/child_process.h"
#include "io/visible_text.h"
#include "tool_error.h"

#ifndef VORLANE_DEFAULT_PLUGIN
#define VORLANE_DEFAULT_PLUGIN "VorlaneOp.so"
#endif

namespace vorlane {
namespace fs = std::filesystem;
namespace {

// Long enough for any library's constructors; a hang there is a fault of the file.
constexpr double kProbeSeconds = 60.0;

int ProbeInChild(const std::string& path, int fd) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        WriteAll(fd, why ? why : "the loader gives no reason");
        return 2;
    }
    dlerror();
    if (!dlsym(handle, "XSILoadPlugin")) {
        const char* why = dlerror();
        WriteAll(fd, std::string("it is not an XSI plug-in: it does not export XSILoadPlugin (") +
                         (why ? why : "no such symbol") + ")");
        return 3;
    }
    return 0;
}

// The class (32 or 64 bits) and machine of an ELF file, read from its header.
struct ElfKind {
    bool elf = false;
    unsigned cls = 0, machine = 0;
};

ElfKind ReadElfKind(const std::string& path) {
    unsigned char header[20] = {};
    std::ifstream in(path, std::ios::binary);
    ElfKind kind;
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, "\x7f" "ELF", 4) != 0) return kind;
    kind.elf = true;
    kind.cls = header[4];
    kind.machine = header[5] == 2 ? (header[18] << 8 | header[19]) : (header[19] << 8 | header[18]);  // byte order
    return kind;
}

// The loader's own words, which it writes to standard error when it ends the process itself
// (a sanitizer's runtime that must come first, a relocation it cannot make), on one line.
std::string LoaderText(const ChildResult& probe) {
    std::string text = probe.errors;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (text.size() > 600) text = text.substr(0, 600) + "...";
    return text.empty() ? "" : "; the loader wrote: " + Visible(text);
}

// A damaged library can kill the loading process (SIGBUS inside dlopen on a truncated file):
// it is loaded once in a child first, and only loaded here if that went well.
void ProbePlugin(const std::string& path) {
    ChildLimits limits;
    limits.timeoutSeconds = kProbeSeconds;
    const ChildResult probe = RunInChild([&](int fd) { return ProbeInChild(path, fd); }, limits);
    const std::string what = "the plug-in " + path + " cannot be loaded: ";
    if (probe.timedOut) throw ToolError(what + "loading it took longer than 60 s");
    if (probe.Succeeded()) return;
    // The loader calls a library of another machine "no such file": say what it is.
    const ElfKind file = ReadElfKind(path), self = ReadElfKind("/proc/self/exe");
    if (file.elf && self.elf && (file.cls != self.cls || file.machine != self.machine))
        throw ToolError(what + "it is a library for another machine (ELF class " + std::to_string(file.cls) + ", machine " +
                        std::to_string(file.machine) + "; this program is class " + std::to_string(self.cls) +
                        ", machine " + std::to_string(self.machine) + "); the loader says: " +
                        (probe.reply.empty() ? DescribeStatus(probe.status) : probe.reply));
    if (WIFSIGNALED(probe.status))
        throw ToolError(what + "the loader crashed on it (" + DescribeStatus(probe.status) +
                        "); the file is damaged or truncated" + LoaderText(probe));
    throw ToolError(what + (probe.reply.empty() ? DescribeStatus(probe.status) : probe.reply) + LoaderText(probe));
}

// The host's own reason for refusing the library: its last log line that names it.
std::string HostReason(const std::string& path, const XSI::CStatus& status) {
    const auto& log = simhost::Host::Get().Log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->text.find(path) != std::string::npos) return it->text;
    return status.GetDescription().GetAsciiString();
}

}  // namespace

std::string LocatePlugin(const std::string& requested) {
    if (!requested.empty()) return requested;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = self.parent_path() / ".." / ".." / "plugin" / "VorlaneOp.so";
        if (fs::is_regular_file(beside, ec)) return fs::weakly_canonical(beside, ec).string();
    }
    return VORLANE_DEFAULT_PLUGIN;
}

void LoadVorlanePlugin(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        // Say what is there instead: a folder or a device is no missing file.
        const fs::file_status st = fs::status(path, ec);
        const char* what = fs::is_directory(st) ? "is a folder, not a library file"
                                                : (fs::exists(st) ? "is not a regular file" : "no such file");
        throw ToolError("plug-in " + path + ": " + what + " (give its path with --plugin)");
    }
    const fs::path wanted = fs::weakly_canonical(path, ec);
    simhost::Host& host = simhost::Host::Get();
    for (const simhost::PluginInfo& loaded : host.Plugins())
        if (fs::weakly_canonical(loaded.path, ec) == wanted) return;
    ProbePlugin(wanted.string());
    const XSI::CStatus status = host.LoadPlugin(wanted.string());
    if (!status.Succeeded()) throw ToolError("the host cannot load the plug-in " + path + ": " + HostReason(wanted.string(), status));
}

void ApplyVorlane(const XSI::CRef& envelope) {
    simhost::Host& host = simhost::Host::Get();
    XSI::CRefArray selection;
    selection.Add(envelope);
    host.SetSelection(selection);
    XSI::CValue result;
    const XSI::CStatus status = host.ExecuteCommand("VorlaneOp_Apply", XSI::CValueArray(), result);
    if (!status.Succeeded())
        throw ToolError("the command VorlaneOp_Apply failed on " + simhost::Utf8(envelope.GetAsText()) + ": " +
                        status.GetDescription().GetAsciiString());
}

}  // namespace vorlane
