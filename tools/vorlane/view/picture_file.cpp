/*
 * Names a picture's temporary file, then renames it to its final path or deletes it and throws.
 */
#include "view/picture_file.h"
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>
#include <cstdio>
#include "tool_error.h"

namespace vorlane {

std::string PicturePartPath(const std::string& path) {
    // Within one process the name depends on the path alone, so FinishPicture can rebuild it.
    return path + ".part" + std::to_string(static_cast<long>(getpid()));
}

void FinishPicture(bool written, const std::string& path) {
    const std::string temp = PicturePartPath(path);
    cairo_debug_reset_static_data();
    FcFini();
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw ToolError("cannot write the picture " + path);
    }
}

}  // namespace vorlane
