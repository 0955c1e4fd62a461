/*
 * Runs one animation through both skinning methods and writes their differences as a table,
 * pictures, two glb files and a page. The model is imported, bound and posed first, then both
 * methods are evaluated into one run object that the comparison and the writers read from. Output
 * goes through a staged folder that is opened after the evaluation and committed last, so an
 * exception on the way skips the commit. Warnings are gathered along the way because the page
 * repeats them.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/progress.h"
#include "cli/run_axes.h"
#include "tool_error.h"
#include "compare/both_methods_run.h"
#include "compare/compare_page.h"
#include "compare/compare_pictures.h"
#include "compare/compare_table.h"
#include "compare/compare_warnings.h"
#include "compare/page_animations.h"
#include "compare/method_comparison.h"
#include "cli/run_model.h"
#include "cli/run_warnings.h"
#include "io/glb_writer.h"
#include "io/staged_output.h"
#include "io/visible_text.h"
#include "io/whole_file.h"
#include "method_names.h"
#include "rig/animation_choice.h"
#include "rig/frame_range.h"
#include "rig/run_poses.h"
#include "rig/skin_binding.h"
#include "rig/unresolved_bones.h"
#include "session/plugin_host.h"

namespace vorlane {
namespace {

// Pads the number to at least four digits: frame 7 gives jump_0007.png, and 12345 gives
// jump_12345.png. The buffer has room for the longest int.
std::string JumpPictureName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "jump_%04d.png", frame);
    return name;
}

// The frames, besides the bind pose, that the up axis may be found from.
constexpr size_t kAxesFrames = 16;

}  // namespace

void RunCompare(const Arguments& args, Console& console) {
    CheckViewerBuilt();
    PageWarnings warn(console.err);
    RunModel imported = ImportRunModel(args, console.err);
    const Model& model = imported.model;
    warn(UnmatchedChannelsWarning(imported));
    for (const std::string& w : imported.shortFaces) warn(w);
    // This changes the imported model in place. The const reference above sees the change, and it
    // has to come before the binding and the poses are made from that model.
    if (args.holdUnresolvedBones) HoldUnresolvedBonesAtBind(imported.model);
    const SkinBinding binding = BindSkins(model);  // refuses a model without a usable skin before anything is created
    const Animation& anim = ChooseAnimation(model, args.anim);
    const int first = args.hasFrames ? args.firstFrame : 0;
    const int last = args.hasFrames ? args.lastFrame : DefaultLastFrame(anim, args.fps);
    // Both ends of the range count: frames 0..48 are 49 frames.
    RefuseGlbKeyTimes(last - first + 1, args.fps);  // both methods' frames are written as glb
    const auto start = std::chrono::steady_clock::now();
    BothMethodsRun run = PrepareBothMethods(model, binding, static_cast<size_t>(last - first + 1));
    RunPoses poses = AnimationPoses(model, binding, anim, args.fps, first, last);
    // Must read the poses here, since the evaluation below takes them over by move.
    for (const std::string& w : BeforeFramesWarnings(args, binding, anim, poses)) warn(w);

    Progress progress(console.err, console.interactive);
    // The callback ends a progress line under way before the host's text is printed. It holds
    // progress by reference, so progress has to be declared first and outlive the relay.
    HostLogRelay relay(console.err, [&] { progress.Break(); });
    relay.ShowInformation(args.verbose);
    InterruptGuard interrupts;
    EvaluateBothMethods(run, model, binding, std::move(poses), LocatePlugin(args.plugin), relay,
                        [&](int done, int total) { progress.Show(done, total); });
    progress.Break();

    // The entries point into the run's surfaces and bind points instead of copying them, so those
    // vectors must not be resized while meshes is in use.
    std::vector<ComparedMesh> meshes;
    for (size_t m = 0; m < run.meshes.size(); ++m)
        meshes.push_back({run.surfaces[m].name, &run.bindPoints[m], &run.surfaces[m].faceCounts, &run.surfaces[m].cornerPoint});
    // One flag per entry of run.frames, in the same order: true where the frame lies past the end
    // of the animation.
    std::vector<bool> held;
    for (int f : run.frames) held.push_back(PastTheEnd(anim, args.fps, f));
    MethodComparison c = CompareMethods(meshes, run.frames, run.lbs, run.dqs);
    AddMethodJumps(c, run.lbs, run.dqs, held);
    // Comparison points are counted after welding, while envelopes are looked up by the importer's
    // point, so sourcePoint translates between them. An index out of range gives an empty name.
    const PointBone boneOf = [&](size_t mesh, size_t point) {
        return mesh < binding.envelopes.size() && point < run.surfaces[mesh].PointCount()
                   ? HeaviestBone(binding, binding.envelopes[mesh],
                                  static_cast<size_t>(run.surfaces[mesh].sourcePoint[point]))
                   : std::string();
    };
    NameWorstBones(c, boneOf);
    for (const std::string& w : ComparisonJumpWarnings(meshes, c, boneOf)) warn(w);

    // Only once both methods have run, so that a failed run leaves nothing behind.
    StagedOutput out(args.out, args.overwrite, RunInputsOf(args));
    for (const char* name : {"lbs.glb", "dqs.glb"}) out.Path(name);  // refuses now an input there
    WarnRemovedLeftovers(out, console.err);
    // The same stride must reach the reservation here and the writing of the page animations
    // further down.
    const size_t stride = PageStride(run);
    ReservePageAnimations(out, run, stride);
    const auto shown = [&](const std::string& name) { return (std::filesystem::path(out.Dir()) / name).string(); };
    WriteWholeFile(out.Path("compare.csv"), CompareCsv(meshes, c), shown("compare.csv"));
    // One look serves every picture and the page, so axes and colours can be compared across them.
    // A colorMax of 0 means the run's largest distance.
    const PictureLook look = MakePictureLook(c, RunAxes(args, model, run, kAxesFrames), args.colorMax);
    // An index into the run's frames, not a frame number. The two differ once the range starts
    // above 0, which is why the titles go through c.frames.
    const size_t most = c.mostDifferent;
    RenderFramePicture(meshes, c, most, run.lbs[most], run.dqs[most], look,
                       "Frame " + std::to_string(c.frames[most]) +
                           (c.Agree() ? ", of the largest distance: the methods agree" : ", where the methods differ most"),
                       out.Path("compare.png"));
    // The result tells whether there is a close up; the page and the closing summary mention it
    // only then.
    const bool closeUp = RenderCloseUp(meshes, c, most, run.lbs[most], run.dqs[most], look,
                                       "Frame " + std::to_string(c.frames[most]) + ": close up where the methods differ most",
                                       out.Path("closeup.png"));
    std::vector<std::string> jumpPictures;
    for (size_t f : c.jumpFrames) {
        InterruptGuard::ThrowIfInterrupted();
        // The title quotes the first mesh with a jump text; later meshes that jump in the same
        // frame are not named in it.
        std::string which;
        for (const MeshFrameComparison& r : c.rows[f])
            if (which.empty()) which = JumpText(r);
        jumpPictures.push_back(JumpPictureName(c.frames[f]));
        const std::string title = "Frame " + std::to_string(c.frames[f]) + ": a jump from the frame before (" + which + ")";
        if (f == 0) {  // the first frame is never a jump's; kept for safety
            RenderFramePicture(meshes, c, f, run.lbs[f], run.dqs[f], look, title, out.Path(jumpPictures.back()));
            continue;
        }
        // The method that jumps, before and after: the dual quaternion one where it flips alone.
        bool dqsJumps = false, lbsJumps = false;
        for (const MeshFrameComparison& r : c.rows[f]) dqsJumps = dqsJumps || r.dqsJump, lbsJumps = lbsJumps || r.lbsJump;
        // The flags are gathered over all meshes. If one mesh jumps only in dual quaternion and
        // another in linear, both flags are set and the linear points are drawn, because the jump
        // is then not the dual quaternion blend's alone.
        const bool dqs = dqsJumps && !lbsJumps;
        const std::vector<FramePoints>& points = dqs ? run.dqs : run.lbs;
        // Needs f of at least 1 for the frame before, which the branch above ensures.
        RenderJumpPicture(meshes, c, f, points[f - 1], points[f], dqs ? kDualQuaternionTitle : kLinearTitle, look,
                          title + (dqs ? ": the dual quaternion blend flips" : ": the animation itself jumps"),
                          out.Path(jumpPictures.back()));
    }
    RenderComparePlot(c, out.Path("plot.png"));
    ComparePage page;
    page.modelName = args.model;
    page.fps = args.fps;
    page.jumpPictures = jumpPictures;
    page.axes = look.axes;
    page.colorMax = look.colorMax;
    page.markers = ComparisonMarkers(c);
    page.closeUp = closeUp;
    // Has to come before the warnings are copied into the page, or the page would lack the one
    // returned here.
    warn(WritePageAnimations(out, run, args.fps, stride, page));
    page.warnings = warn.Texts();
    WriteComparePage(meshes, c, page, out);
    // The last point at which an interrupt still stops the run before its files are committed.
    InterruptGuard::ThrowIfInterrupted();
    out.Commit();
    relay.Summarize();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (args.verbose) console.out << CompareTableText(meshes, c) << "\n";
    console.out << CompareSummaryText(meshes, c);
    // Sums the points after welding; the summary sets this beside run.sourcePoints, the count
    // before it.
    size_t points = 0;
    for (const ComparedMesh& m : meshes) points += m.bindPoints->size();
    const size_t deformers = run.deformers;
    char summary[768];
    std::snprintf(summary, sizeof summary,
                  "\ncompared %zu frame%s (%d..%d at %g fps) of %zu skinned mesh%s, %zu points (welded from %zu), "
                  "%zu deformer%s, in world space: %zu frame%s with a jump; %.1f s in all\n"
                  "wrote %s/: compare.csv (every frame), compare.png, %splot.png, %zu jump picture%s, lbs.glb, dqs.glb "
                  "and index.html\n",
                  c.frames.size(), c.frames.size() == 1 ? "" : "s", first, last, args.fps, meshes.size(),
                  meshes.size() == 1 ? "" : "es", points, run.sourcePoints, deformers, deformers == 1 ? "" : "s",
                  c.jumpFrames.size(), c.jumpFrames.size() == 1 ? "" : "s", seconds, Visible(out.Dir()).c_str(), closeUp ? "closeup.png, " : "",
                  jumpPictures.size(), jumpPictures.size() == 1 ? "" : "s");
    console.out << summary;
}

}  // namespace vorlane
