/*
 * Builds one glb per method from the run's frames, writes it to the staging folder and hands the
 * page its bytes: the same ones when every frame is played, else those of a thinned copy. The
 * stride from PageStride decides between the two, for the space reserved as well as for the
 * writing. WritePageAnimations uses up the run's points, so whatever else reads them has to come
 * before it.
 */
#include "compare/page_animations.h"
#include <cmath>
#include <filesystem>
#include "io/glb_writer.h"
#include "io/whole_file.h"

namespace vorlane {
namespace {

std::vector<GlbMesh> GlbMeshes(const BothMethodsRun& run) {
    std::vector<GlbMesh> meshes;
    for (const WeldedMesh& s : run.surfaces) meshes.push_back({&s});
    return meshes;
}

// Every `stride`-th frame of one method (the last one always), for a page that cannot hold them all.
std::string PreviewGlb(const BothMethodsRun& run, const std::vector<FramePoints>& points, size_t stride, double fps) {
    std::vector<GlbFrame> frames;
    for (size_t f = 0; f < run.frames.size(); f += stride) frames.push_back({run.frames[f], points[f]});
    // With frames 0 to 9 and stride 4 the loop takes 0, 4 and 8, and this adds 9. The run must
    // have at least one frame, as back() needs one.
    if (frames.back().number != run.frames.back()) frames.push_back({run.frames.back(), points.back()});
    return GlbBytes(GlbMeshes(run), frames, fps, "the page's preview");
}

// One method's frames as `deform --format glb` writes them, returned for the page; they are
// moved out of `points`, which is left empty.
std::string WriteMethodGlb(const StagedOutput& out, const std::string& name, const BothMethodsRun& run,
                           std::vector<FramePoints>& points, double fps) {
    std::vector<GlbFrame> frames;
    for (size_t f = 0; f < run.frames.size(); ++f) frames.push_back({run.frames[f], std::move(points[f])});
    points.clear();
    // Names the file's final place for messages, while the bytes go to the staging path.
    const std::string shown = (std::filesystem::path(out.Dir()) / name).string();
    std::string bytes = GlbBytes(GlbMeshes(run), frames, fps, shown);
    WriteWholeFile(out.Path(name), bytes, shown);
    return bytes;
}

}  // namespace

size_t PageStride(const BothMethodsRun& run) {
    const std::uint64_t glbBytes = GlbSizeEstimate(GlbMeshes(run), run.frames.size());
    // The factor 2 stands for the two methods. Rounding up keeps the preview near the limit: 2.5
    // times the limit gives stride 3.
    return static_cast<size_t>(std::ceil(2.0 * static_cast<double>(glbBytes) / kPageAnimationBytes));
}

void ReservePageAnimations(const StagedOutput& out, const BothMethodsRun& run, size_t stride) {
    const std::uint64_t glbBytes = GlbSizeEstimate(GlbMeshes(run), run.frames.size());
    // The first term is the two files, the second the page's copy as base64, which turns 3 bytes
    // into 4 characters; a preview counts as the full limit.
    out.Reserve(2 * glbBytes + (stride > 1 ? kPageAnimationBytes * 4 / 3 : 2 * glbBytes * 4 / 3));
}

std::string WritePageAnimations(const StagedOutput& out, BothMethodsRun& run, double fps, size_t stride,
                                ComparePage& page) {
    page.lbsGlb = "lbs.glb";
    page.dqsGlb = "dqs.glb";
    if (stride <= 1) {
        page.lbsBytes = WriteMethodGlb(out, page.lbsGlb, run, run.lbs, fps);
        page.dqsBytes = WriteMethodGlb(out, page.dqsGlb, run, run.dqs, fps);
        return {};
    }
    // The previews copy their frames, and must do so before WriteMethodGlb below moves the points
    // out.
    page.lbsBytes = PreviewGlb(run, run.lbs, stride, fps);
    page.dqsBytes = PreviewGlb(run, run.dqs, stride, fps);
    // Picks frames by the same rule as PreviewGlb; the two must stay in step for the page's frame
    // numbers to match its animation.
    for (size_t f = 0; f < run.frames.size(); f += stride) page.shownFrames.push_back(run.frames[f]);
    if (page.shownFrames.back() != run.frames.back()) page.shownFrames.push_back(run.frames.back());
    page.previewNote = "This run is too long for one page: it plays one frame in " + std::to_string(stride) + " (" +
                       std::to_string(page.shownFrames.size()) + " of " + std::to_string(run.frames.size()) +
                       ", the last one included); lbs.glb and dqs.glb hold them all.";
    const std::string warning = "the page plays one frame in " + std::to_string(stride) + " of the " +
                                std::to_string(run.frames.size()) +
                                ": both animations together would take longer to load than a browser waits; lbs.glb "
                                "and dqs.glb hold every frame";
    WriteMethodGlb(out, page.lbsGlb, run, run.lbs, fps);
    WriteMethodGlb(out, page.dqsGlb, run, run.dqs, fps);
    return warning;
}

}  // namespace vorlane
