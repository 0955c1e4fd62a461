#include <chrono>
#include <cmath>
#include <cstdio>
#include "cli/commands.h"
#include "session/deform_session.h"
#include "io/import_model.h"
#include "io/obj_writer.h"
#include "io/output_dir.h"
#include "session/plugin_host.h"
#include "cli/progress.h"
#include "rig/skin_binding.h"
#include "cli/tool_error.h"

namespace vorlane {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The last frame of an animation at `fps`; a frame slightly past the end by rounding still counts.
int LastFrameOf(const Animation& anim, double fps) {
    const double last = std::floor(anim.DurationSeconds() * fps + 1e-6);
    return last > 999999.0 ? 999999 : static_cast<int>(last);
}

}  // namespace

void RunDeform(const Arguments& args, Console& console) {
    const Model model = ImportModel(args.model);
    BindSkins(model);  // refuses a model without a usable skin before anything is created
    if (model.animations.empty())
        throw ToolError(args.model + ": the model has no animation, so there are no frames to deform");
    const Animation& anim = model.animations.front();
    const int first = args.hasFrames ? args.firstFrame : 0;
    const int last = args.hasFrames ? args.lastFrame : LastFrameOf(anim, args.fps);

    Progress progress(console.err, console.interactive);
    HostLogRelay relay(console.err, [&] { progress.Break(); });
    relay.ShowInformation(args.verbose);
    const Clock::time_point setupStart = Clock::now();
    DeformSession session(model, {args.method}, LocatePlugin(args.plugin), relay);
    session.KeyAnimation(anim, args.fps, first, last);
    // Only once the model and the plug-in are known to work, so that a failed run creates nothing.
    PrepareOutputDir(args.out);
    const double setupSeconds = Seconds(Clock::now() - setupStart);

    const SkinBinding& binding = session.Binding();
    size_t points = 0;
    for (const EnvelopeSpec& env : binding.envelopes) points += model.meshes[static_cast<size_t>(env.mesh)].points.size();
    const char* methodName = args.method == Method::Dqs ? "VorlaneOp" : "the host's linear envelope";
    const std::string comment = "vorlane deform " + args.model + " (" + (args.method == Method::Dqs ? "dqs" : "lbs") + ")";

    Clock::duration evaluating{}, writing{};
    const int count = last - first + 1;
    for (int f = first; f <= last; ++f) {
        const Clock::time_point t0 = Clock::now();
        const std::vector<std::vector<Vec3>> deformed = session.Evaluate(f);
        const Clock::time_point t1 = Clock::now();
        std::vector<ObjMesh> meshes;
        for (size_t e = 0; e < deformed.size(); ++e) {
            const Mesh& mesh = model.meshes[static_cast<size_t>(binding.envelopes[e].mesh)];
            meshes.push_back({mesh.name, &deformed[e], &mesh.faceCounts, &mesh.faceIndices});
        }
        WriteObjFile(FramePath(args.out, f), meshes, comment + ", frame " + std::to_string(f));
        writing += Clock::now() - t1;
        evaluating += t1 - t0;
        progress.Show(f - first + 1, count);
    }
    progress.Break();
    relay.Summarize();

    char line[512];
    std::snprintf(line, sizeof line,
                  "deformed %d frame%s (%d..%d at %g fps) of %zu skinned mesh%s, %zu points, %zu deformers, "
                  "with %s\n"
                  "time per frame: %.2f ms evaluating, %.2f ms writing; set-up %.2f s\n"
                  "wrote %s\n",
                  count, count == 1 ? "" : "s", first, last, args.fps, binding.envelopes.size(),
                  binding.envelopes.size() == 1 ? "" : "es", points, binding.deformers.size(), methodName,
                  1000.0 * Seconds(evaluating) / count, 1000.0 * Seconds(writing) / count, setupSeconds,
                  (count == 1 ? FramePath(args.out, first) : FramePath(args.out, first) + " .. " + FramePath(args.out, last)).c_str());
    console.out << line;
}

}  // namespace vorlane
