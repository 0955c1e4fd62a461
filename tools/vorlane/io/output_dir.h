// The names of a run's files in its output folder: what the frames are called, and which
// files tell that a folder holds a run.
#pragma once
#include <string>
#include <vector>

namespace vorlane {

// The digits of frame names in a run that ends at `lastFrame`: 4, or more if it needs them.
int FrameNameWidth(int lastFrame);
// frame_NNNN.obj with the frame number zero-padded to `width` digits.
std::string FrameFileName(int frame, int width);

// The files in `dir` that a deform or rom run writes (frame_N.obj of any width, *.glb; rom.csv,
// rom_*.png), sorted; none
// if `dir` does not exist.
std::vector<std::string> RunFilesIn(const std::string& dir);

}  // namespace vorlane
