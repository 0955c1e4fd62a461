// Importing a model file for the tool, safe against files that crash or exhaust the importer.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include "rig/model.h"

namespace vorlane {

struct ImportLimits {
    std::uint64_t addressSpaceBytes = 0;  // 0: DefaultImportAddressSpace()
    double timeoutSeconds = 300.0;        // wall-clock time the importer may take
    // Where the importer's standard error is shown: always when it died of a signal, and
    // whenever it wrote something if `verbose`. Without it, a signal's message holds that text.
    std::ostream* messages = nullptr;
    bool verbose = false;
};

// Half the machine's memory, and no less than 1 GiB.
std::uint64_t DefaultImportAddressSpace();

// Refuses, with the system's own reason, a path that is missing, cannot be opened, or is not a
// regular file (a folder, a FIFO, a device): reading one would fail late or hang. Throws ToolError.
void CheckModelFile(const std::string& path);

// Reads the file with assimp in a child process that has an address-space limit, is stopped
// after the time limit, and dies with its parent, so that a file that makes assimp crash, grow
// or spin ends in a clear ToolError naming what happened (and which limit was hit) instead of
// taking the tool down. glTF files are first checked with tinygltf, which tells an importer
// crash on a valid file from a malformed one. The model is validated (ValidateModel) before it
// is returned. Throws ToolError for every fault ReadWithAssimp reports, too. A sanitizer's
// report in the child is a fault of this program, not of the file: it is printed and the tool
// aborts.
Model ImportModel(const std::string& path, const ImportLimits& limits = {});

}  // namespace vorlane
