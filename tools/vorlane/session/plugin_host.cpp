#include "session/plugin_host.h"
#include <filesystem>
#include <system_error>
#include "simhost/host.h"
#include "cli/tool_error.h"

#ifndef VORLANE_DEFAULT_PLUGIN
#define VORLANE_DEFAULT_PLUGIN "VorlaneOp.so"
#endif

namespace vorlane {
namespace fs = std::filesystem;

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
    if (!fs::is_regular_file(path, ec)) throw ToolError("plug-in " + path + ": no such file (give its path with --plugin)");
    const fs::path wanted = fs::weakly_canonical(path, ec);
    simhost::Host& host = simhost::Host::Get();
    for (const simhost::PluginInfo& loaded : host.Plugins())
        if (fs::weakly_canonical(loaded.path, ec) == wanted) return;
    const XSI::CStatus status = host.LoadPlugin(wanted.string());
    if (!status.Succeeded())
        throw ToolError("the host cannot load the plug-in " + path + ": " + status.GetDescription().GetAsciiString());
}

void ApplyVorlane(const XSI::CRef& envelope) {
    simhost::Host& host = simhost::Host::Get();
    XSI::CRefArray selection;
    selection.Add(envelope);
    host.SetSelection(selection);
    XSI::CValue result;
    const XSI::CStatus status = host.ExecuteCommand("VorlaneOp_Apply", XSI::CValueArray(), result);
    if (!status.Succeeded())
        throw ToolError("the command VorlaneOp_Apply failed on " + envelope.GetAsText().GetAsciiString() + ": " +
                        status.GetDescription().GetAsciiString());
}

}  // namespace vorlane
