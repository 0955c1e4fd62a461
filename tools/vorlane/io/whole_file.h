// Writing a file's whole content in one go, with the system's reason on failure.
#pragma once
#include <string>

namespace vorlane {

// Creates (or truncates) `path` and writes `data`, flushed to the file system. On failure
// removes the file and throws ToolError naming `shownAs` (the name the user knows it by).
void WriteWholeFile(const std::string& path, const std::string& data, const std::string& shownAs);

}  // namespace vorlane
