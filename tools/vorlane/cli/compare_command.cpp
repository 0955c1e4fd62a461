#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include "cli/commands.h"
#include "cli/progress.h"
#include "cli/tool_error.h"
#include "compare/both_methods_run.h"
#include "compare/compare_page.h"
#include "compare/compare_pictures.h"
#include "compare/compare_table.h"
#include "compare/method_comparison.h"
#include "compare/staged_output.h"
#include "io/import_model.h"
#include "rig/skin_binding.h"
#include "session/plugin_host.h"

namespace vorlane {
namespace {

// The last frame of an animation at `fps`; a frame slightly past the end by rounding still counts.
int LastFrameOf(const Animation& anim, double fps) {
    const double last = std::floor(anim.DurationSeconds() * fps + 1e-6);
    return last > 999999.0 ? 999999 : static_cast<int>(last);
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) throw ToolError("cannot write " + path);
}

std::string JumpPictureName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "jump_%04d.png", frame);
    return name;
}

}  // namespace

void RunCompare(const Arguments& args, Console& console) {
    const Model model = ImportModel(args.model);
    BindSkins(model);  // refuses a model without a usable skin before anything is created
    if (model.animations.empty())
        throw ToolError(args.model + ": the model has no animation, so there are no frames to compare");
    const Animation& anim = model.animations.front();
    const int first = args.hasFrames ? args.firstFrame : 0;
    const int last = args.hasFrames ? args.lastFrame : LastFrameOf(anim, args.fps);

    const auto start = std::chrono::steady_clock::now();
    Progress progress(console.err, console.interactive);
    HostLogRelay relay(console.err, [&] { progress.Break(); });
    relay.ShowInformation(args.verbose);
    const BothMethodsRun run = EvaluateBothMethods(model, anim, args.fps, first, last, LocatePlugin(args.plugin), relay,
                                                   [&](int done, int total) { progress.Show(done, total); });
    progress.Break();
    relay.Summarize();

    std::vector<ComparedMesh> meshes;
    for (size_t m = 0; m < run.meshes.size(); ++m) {
        const Mesh& mesh = model.meshes[static_cast<size_t>(run.meshes[m])];
        meshes.push_back({mesh.name, &run.bindPoints[m], &mesh.faceCounts, &mesh.faceIndices});
    }
    const MethodComparison c = CompareMethods(meshes, run.frames, run.lbs, run.dqs);

    // Only once both methods have run, so that a failed run leaves nothing behind.
    StagedOutput out(args.out);
    WriteText(out.Path("compare.csv"), CompareCsv(meshes, c));
    const size_t most = c.mostDifferent;
    RenderFramePicture(meshes, c, most, run.lbs[most], run.dqs[most],
                       "Frame " + std::to_string(c.frames[most]) + ", where the methods differ most", out.Path("compare.png"));
    std::vector<std::string> jumpPictures;
    for (size_t f : c.jumpFrames) {
        jumpPictures.push_back(JumpPictureName(c.frames[f]));
        RenderFramePicture(meshes, c, f, run.lbs[f], run.dqs[f],
                           "Frame " + std::to_string(c.frames[f]) + ": a jump from the frame before (" +
                               JumpText(c.rows[f][0]) + ")",
                           out.Path(jumpPictures.back()));
    }
    RenderComparePlot(c, out.Path("plot.png"));
    ComparePage page;
    page.modelName = args.model;
    page.fps = args.fps;
    page.jumpPictures = jumpPictures;
    WriteComparePage(meshes, c, page, out);
    out.Publish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    console.out << CompareTableText(meshes, c);
    size_t points = 0;
    for (const ComparedMesh& m : meshes) points += m.bindPoints->size();
    char summary[512];
    std::snprintf(summary, sizeof summary,
                  "\ncompared %zu frame%s (%d..%d at %g fps) of %zu skinned mesh%s, %zu points, %zu deformers: "
                  "largest distance %.4g at frame %d, %zu frame%s with a jump; %.1f s in all\n"
                  "wrote %s/compare.csv, compare.png, plot.png, %zu jump picture%s and index.html\n",
                  c.frames.size(), c.frames.size() == 1 ? "" : "s", first, last, args.fps, meshes.size(),
                  meshes.size() == 1 ? "" : "es", points, run.deformers, LargestDistance(c, most), c.frames[most],
                  c.jumpFrames.size(), c.jumpFrames.size() == 1 ? "" : "s", seconds, args.out.c_str(), jumpPictures.size(),
                  jumpPictures.size() == 1 ? "" : "s");
    console.out << summary;
}

}  // namespace vorlane
