// The plug-in as the host sees it: found by path, loaded into the simulated host, and applied
// to an envelope through its own command, as an artist would in the real host.
#pragma once
#include <string>
#include "simhost/host.h"

namespace vorlane {

// `requested` if given; else the plug-in built beside this program (../../plugin/VorlaneOp.so
// from its folder, so a moved build tree still works); else the one the build recorded.
std::string LocatePlugin(const std::string& requested);

// Loads the library into the host unless it is loaded already, after loading it once in a
// child process, so that a damaged file (truncated: SIGBUS inside dlopen) cannot take the tool
// down. Throws ToolError with the loader's own reason (dlerror) or the host's if the file is
// missing, the child's load fails or crashes, or the host cannot load it.
void LoadVorlanePlugin(const std::string& path);

// Selects the envelope and runs "VorlaneOp_Apply". Throws ToolError if the command fails.
void ApplyVorlane(const XSI::CRef& envelope);

}  // namespace vorlane
