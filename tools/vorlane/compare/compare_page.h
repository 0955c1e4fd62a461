// The comparison's page, DIR/index.html: the table, the pictures, and a viewer that plays both
// methods' baked animations side by side. It opens from disk with no network: three.js and
// the viewer come along in DIR/vorlane-viewer.js, the animations in DIR/models.js.
#pragma once
#include <string>
#include <vector>
#include "compare/method_comparison.h"
#include "io/staged_output.h"

namespace vorlane {

struct ComparePage {
    std::string modelName;
    double fps = 24.0;
    std::vector<std::string> jumpPictures;  // file names beside the page
    std::string lbsGlb, dqsGlb;             // file names of the baked animations beside the page
};

// Throws ToolError when the viewer's script has not been built (by scripts/setup.sh).
void CheckViewerBuilt();

// Writes index.html and models.js into the staging folder and copies the viewer there; the
// glb files must be staged already. Throws ToolError.
void WriteComparePage(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, const ComparePage& page,
                      const StagedOutput& out);

std::string HtmlEscape(const std::string& text);
std::string Base64(const std::string& bytes);

}  // namespace vorlane
