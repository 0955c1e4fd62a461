// A picture file that appears whole or not at all: drawn to a temporary name, then moved into place.
#pragma once
#include <string>

namespace vorlane {

// The temporary name a picture for `path` is drawn to.
std::string PicturePartPath(const std::string& path);

// After every cairo object of the picture is destroyed: releases the font caches cairo and
// fontconfig keep for the process (they would read as leaks to a leak checker), then moves the
// picture drawn to PicturePartPath(path) into place. Throws ToolError when `written` is false or
// the move fails, leaving nothing behind.
void FinishPicture(bool written, const std::string& path);

}  // namespace vorlane
