// The comparison's page, DIR/index.html: the run's warnings, the summary, a viewer that plays
// both methods' baked animations side by side (or one after the other in one view), the
// pictures and the tables, whose rows go to their frame. It opens from disk with no network:
// three.js and the viewer come along in DIR/vorlane-viewer.js, the animations in DIR/models.js.
// Any run with frames, numbers per frame and pictures can use it (compare, a range of motion).
#pragma once
#include <string>
#include <vector>
#include "compare/method_comparison.h"
#include "io/staged_output.h"
#include "view/up_axis.h"

namespace vorlane {

// A place on the timeline to go to: kind "most" (where the methods differ most) or "jump".
struct PageMarker {
    int frame = 0;
    std::string kind, label;
};

struct ComparePage {
    std::string title;                      // the heading; empty: the comparison's, with the model's name
    std::string modelName;
    double fps = 24.0;
    std::vector<std::string> warnings;      // the run's, shown at the top
    std::vector<std::string> jumpPictures;  // file names beside the page
    std::string lbsGlb, dqsGlb;             // file names of the baked animations beside the page
    // What the viewer plays: those files' bytes, or of a shorter preview of them, with the
    // frame number of each of their morph targets, and why it is shorter.
    std::string lbsBytes, dqsBytes;
    std::vector<int> shownFrames;
    std::string previewNote;
    SceneAxes axes;
    double colorMax = 0.0;  // the top of the colour map; below the agreement, neutral
    std::vector<PageMarker> markers;
    bool closeUp = false;  // closeup.png beside the page: the region of the largest difference
    std::vector<std::string> frameLabels;  // shown beside each played frame's number (rom: its pose); may be empty
};

// At most this many bytes of both animations together are embedded in the page: Chromium
// takes some 10 s to load a page of 135 MB of them (BVH/01_01 at 240 fps, 5502 frames) and
// did not load one of 270 MB within 30 s. A longer run's page plays a
// preview of every k-th frame (WriteComparePage says so on the page).
constexpr std::size_t kPageAnimationBytes = 160u << 20;

// Throws ToolError when the viewer's script has not been built (by scripts/setup.sh).
void CheckViewerBuilt();

// Writes index.html and models.js into the staging folder and copies the viewer there.
// Throws ToolError.
void WriteComparePage(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, const ComparePage& page,
                      const StagedOutput& out);

// The pieces of any run's page, for a page of its own (rom's): the viewer's script and
// models.js written into the staging folder; the page's head (title, the run's warnings); the
// viewer with its controls; the page's end, which loads the viewer.
void WriteViewerFiles(const MethodComparison& c, const ComparePage& page, const StagedOutput& out);
std::string PageStart(const ComparePage& page, const std::string& title);
std::string ViewerSection(const MethodComparison& c, const ComparePage& page);
std::string PageEnd();

// The markers of a comparison: the frame where the methods differ most, and every jump.
std::vector<PageMarker> ComparisonMarkers(const MethodComparison& c);

std::string HtmlEscape(const std::string& text);
std::string Base64(const std::string& bytes);

}  // namespace vorlane
