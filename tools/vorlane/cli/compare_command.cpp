#include <chrono>
#include <cstdio>
#include <filesystem>
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/progress.h"
#include "cli/tool_error.h"
#include "compare/both_methods_run.h"
#include "compare/compare_page.h"
#include "compare/compare_pictures.h"
#include "compare/compare_table.h"
#include "compare/method_comparison.h"
#include "cli/run_model.h"
#include "cli/run_warnings.h"
#include "io/glb_writer.h"
#include "io/staged_output.h"
#include "io/visible_text.h"
#include "io/whole_file.h"
#include "rig/animation_choice.h"
#include "rig/frame_range.h"
#include "rig/skin_binding.h"
#include "rig/unresolved_bones.h"
#include "session/plugin_host.h"

namespace vorlane {
namespace {

std::string JumpPictureName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "jump_%04d.png", frame);
    return name;
}

// One method's frames as `deform --format glb` writes them; they are moved out of `points`,
// which is left empty, so that a long run does not hold them twice.
void WriteMethodGlb(const StagedOutput& out, const std::string& name, const BothMethodsRun& run,
                    std::vector<FramePoints>& points, double fps) {
    std::vector<GlbMesh> meshes;
    for (size_t m = 0; m < run.surfaces.size(); ++m) meshes.push_back({&run.surfaces[m], run.bindPoints[m]});
    std::vector<GlbFrame> frames;
    for (size_t f = 0; f < run.frames.size(); ++f) frames.push_back({run.frames[f], std::move(points[f])});
    points.clear();
    WriteGlb(out.Path(name), meshes, frames, fps, (std::filesystem::path(out.Dir()) / name).string());
}

}  // namespace

void RunCompare(const Arguments& args, Console& console) {
    CheckViewerBuilt();
    RunModel imported = ImportRunModel(args, console.err);
    const Model& model = imported.model;
    Warn(console.err, UnmatchedChannelsWarning(imported));
    for (const std::string& w : imported.shortFaces) Warn(console.err, w);
    if (args.holdUnresolvedBones) HoldUnresolvedBonesAtBind(imported.model);
    const SkinBinding binding = BindSkins(model);  // refuses a model without a usable skin before anything is created
    const Animation& anim = ChooseAnimation(model, args.anim);
    const int first = args.hasFrames ? args.firstFrame : 0;
    const int last = args.hasFrames ? args.lastFrame : DefaultLastFrame(anim, args.fps);
    RefuseGlbKeyTimes(last - first + 1, args.fps);  // both methods' frames are written as glb
    WarnBeforeFrames(args, model, binding, anim, first, last, console.err);

    const auto start = std::chrono::steady_clock::now();
    Progress progress(console.err, console.interactive);
    HostLogRelay relay(console.err, [&] { progress.Break(); });
    relay.ShowInformation(args.verbose);
    InterruptGuard interrupts;
    BothMethodsRun run = EvaluateBothMethods(model, anim, args.fps, first, last, LocatePlugin(args.plugin), relay,
                                             [&](int done, int total) { progress.Show(done, total); });
    progress.Break();

    std::vector<ComparedMesh> meshes;
    for (size_t m = 0; m < run.meshes.size(); ++m)
        meshes.push_back({run.surfaces[m].name, &run.bindPoints[m], &run.surfaces[m].faceCounts, &run.surfaces[m].cornerPoint});
    const MethodComparison c = CompareMethods(meshes, run.frames, run.lbs, run.dqs);

    // Only once both methods have run, so that a failed run leaves nothing behind.
    StagedOutput out(args.out, args.overwrite, RunInputsOf(args));
    for (const char* name : {"lbs.glb", "dqs.glb"}) out.Path(name);  // refuses now an input there
    WarnRemovedLeftovers(out, console.err);
    std::vector<GlbMesh> estimate;
    for (size_t m = 0; m < run.surfaces.size(); ++m) estimate.push_back({&run.surfaces[m], run.bindPoints[m]});
    out.Reserve(2 * GlbSizeEstimate(estimate, run.frames.size()));  // the page embeds them once more
    const auto shown = [&](const std::string& name) { return (std::filesystem::path(out.Dir()) / name).string(); };
    WriteWholeFile(out.Path("compare.csv"), CompareCsv(meshes, c), shown("compare.csv"));
    const size_t most = c.mostDifferent;
    RenderFramePicture(meshes, c, most, run.lbs[most], run.dqs[most],
                       "Frame " + std::to_string(c.frames[most]) + ", where the methods differ most", out.Path("compare.png"));
    std::vector<std::string> jumpPictures;
    for (size_t f : c.jumpFrames) {
        InterruptGuard::ThrowIfInterrupted();
        std::string which;
        for (const MeshFrameComparison& r : c.rows[f])
            if (which.empty()) which = JumpText(r);
        jumpPictures.push_back(JumpPictureName(c.frames[f]));
        RenderFramePicture(meshes, c, f, run.lbs[f], run.dqs[f],
                           "Frame " + std::to_string(c.frames[f]) + ": a jump from the frame before (" + which + ")",
                           out.Path(jumpPictures.back()));
    }
    RenderComparePlot(c, out.Path("plot.png"));
    ComparePage page;
    page.modelName = args.model;
    page.fps = args.fps;
    page.jumpPictures = jumpPictures;
    page.lbsGlb = "lbs.glb";
    page.dqsGlb = "dqs.glb";
    WriteMethodGlb(out, page.lbsGlb, run, run.lbs, args.fps);
    WriteMethodGlb(out, page.dqsGlb, run, run.dqs, args.fps);
    WriteComparePage(meshes, c, page, out);
    InterruptGuard::ThrowIfInterrupted();
    out.Commit();
    relay.Summarize();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    console.out << CompareTableText(meshes, c);
    size_t points = 0;
    for (const ComparedMesh& m : meshes) points += m.bindPoints->size();
    char summary[768];
    std::snprintf(summary, sizeof summary,
                  "\ncompared %zu frame%s (%d..%d at %g fps) of %zu skinned mesh%s, %zu points (welded from %zu), "
                  "%zu deformers, in world space: largest distance %.4g at frame %d, %zu frame%s with a jump; "
                  "%.1f s in all\n"
                  "wrote %s/: compare.csv, compare.png, plot.png, %zu jump picture%s, lbs.glb, dqs.glb and index.html\n",
                  c.frames.size(), c.frames.size() == 1 ? "" : "s", first, last, args.fps, meshes.size(),
                  meshes.size() == 1 ? "" : "es", points, run.sourcePoints, run.deformers, LargestDistance(c, most),
                  c.frames[most], c.jumpFrames.size(), c.jumpFrames.size() == 1 ? "" : "s", seconds, Visible(out.Dir()).c_str(),
                  jumpPictures.size(), jumpPictures.size() == 1 ? "" : "s");
    console.out << summary;
}

}  // namespace vorlane
