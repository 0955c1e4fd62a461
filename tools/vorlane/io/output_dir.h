// The output folder: prepared before any work, so that a folder that cannot be written fails
// the run at once, and the names of the frame files in it.
#pragma once
#include <string>
#include <vector>

namespace vorlane {

// Creates `dir` (and its parents) if missing and checks that a file can be created in it.
// Throws ToolError otherwise.
void PrepareOutputDir(const std::string& dir);

// DIR/frame_NNNN.obj, NNNN the frame number with at least 4 digits.
std::string FramePath(const std::string& dir, int frame);

// The digits of frame names in a run that ends at `lastFrame`: 4, or more if it needs them.
int FrameNameWidth(int lastFrame);
// frame_NNNN.obj with the frame number zero-padded to `width` digits.
std::string FrameFileName(int frame, int width);

// The files in `dir` that a deform or rom run writes (frame_N.obj of any width, *.glb; rom.csv,
// rom_*.png), sorted; none
// if `dir` does not exist.
std::vector<std::string> RunFilesIn(const std::string& dir);

}  // namespace vorlane
