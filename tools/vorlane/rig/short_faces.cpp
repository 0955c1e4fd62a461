/*
 * Rebuilds the face lists of each mesh from its polygons alone and words a warning from the counts
 * of what was dropped. Points and their attributes stay, so the remaining indices keep their
 * meaning. The face counts must fit the index list, since index ranges are copied without a check.
 */
#include "rig/short_faces.h"
#include <cstdint>

namespace vorlane {

std::vector<std::string> DropShortFaces(Model& model) {
    std::vector<std::string> warnings;
    for (Mesh& mesh : model.meshes) {
        size_t counts[3] = {0, 0, 0};  // faces of 0, 1 and 2 corners
        std::vector<std::int32_t> faceCounts, faceIndices;
        size_t at = 0;
        for (const std::int32_t n : mesh.faceCounts) {
            const size_t corners = n > 0 ? static_cast<size_t>(n) : 0;
            if (corners >= 3) {
                faceCounts.push_back(n);
                faceIndices.insert(faceIndices.end(), mesh.faceIndices.begin() + static_cast<std::ptrdiff_t>(at),
                                   mesh.faceIndices.begin() + static_cast<std::ptrdiff_t>(at + corners));
            } else {
                ++counts[corners];
            }
            // Dropped faces must advance the position too: counts 3, 2, 4 start at 0, 3 and 5.
            at += corners;
        }
        // A mesh with no short faces keeps its own lists, and the copies are discarded.
        if (counts[0] + counts[1] + counts[2] == 0) continue;
        mesh.faceCounts = std::move(faceCounts);
        mesh.faceIndices = std::move(faceIndices);
        std::string what;
        // Joins the non-zero kinds with commas, as in "3 lines, 1 point".
        const auto add = [&](size_t n, const char* one, const char* many) {
            if (n == 0) return;
            what += (what.empty() ? "" : ", ") + std::to_string(n) + " " + (n == 1 ? one : many);
        };
        add(counts[2], "line", "lines");
        add(counts[1], "point", "points");
        add(counts[0], "empty face", "empty faces");
        warnings.push_back("mesh '" + mesh.name + "': " + what +
                           " (faces of fewer than three corners) left out; only its polygons are written");
    }
    return warnings;
}

}  // namespace vorlane
