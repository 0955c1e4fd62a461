// Preparing the output folder before any work, so that a folder that cannot be written fails
// the run at once instead of after the first frames.
#pragma once
#include <string>

namespace vorlane {

// Creates `dir` (and its parents) if missing and checks that a file can be created in it.
// Throws ToolError otherwise.
void PrepareOutputDir(const std::string& dir);

// DIR/frame_NNNN.obj, NNNN the frame number with at least 4 digits.
std::string FramePath(const std::string& dir, int frame);

}  // namespace vorlane
