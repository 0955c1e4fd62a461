/*
 * Runs the deform command: it imports the model, binds its skins, lets the host plug-in deform the
 * skinned meshes frame by frame, and writes one glb file or one OBJ file per frame. Checks that
 * need just the model and the arguments come first, then the plug-in session is set up, and the
 * output folder is opened last. In each frame the points go from the session's evaluation through
 * the surfaces and the chosen space to the writer. The result becomes final with the commit, after
 * a last check for an interrupt.
 */
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/progress.h"
#include "tool_error.h"
#include "io/glb_writer.h"
#include "io/import_model.h"
#include "io/obj_writer.h"
#include "io/output_dir.h"
#include "io/staged_output.h"
#include "io/visible_text.h"
#include "io/whole_file.h"
#include "cli/jump_watch.h"
#include "cli/run_model.h"
#include "cli/run_warnings.h"
#include "rig/animation_choice.h"
#include "rig/frame_range.h"
#include "rig/run_poses.h"
#include "rig/unresolved_bones.h"
#include "rig/skin_binding.h"
#include "rig/welded_mesh.h"
#include "session/deform_session.h"
#include "session/plugin_host.h"
#include "session/run_memory.h"

namespace vorlane {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The points arrive in the mesh's local space. The matrix has to belong to the same frame and
// envelope as the points, which is why the caller asks the session for it anew in every frame.
std::vector<Vec3> InSpace(std::vector<Vec3> points, Space space, const Mat4& meshWorld) {
    return space == Space::World ? Apply(std::move(points), meshWorld) : points;
}

// Only the last extension is dropped: "models/hero.v2.fbx" gives "hero.v2.glb", and a path with an
// empty stem gives "deform.glb". RunDeform calls this both for the early test of the target and
// for the write, so it must depend on nothing but the path.
std::string GlbName(const std::string& model) {
    const std::string stem = std::filesystem::path(model).stem().string();
    return (stem.empty() ? std::string("deform") : stem) + ".glb";
}

}  // namespace

void RunDeform(const Arguments& args, Console& console) {
    RunModel run = ImportRunModel(args, console.err);
    const Model& model = run.model;
    Warn(console.err, UnmatchedChannelsWarning(run));
    for (const std::string& w : run.shortFaces) Warn(console.err, w);
    // This changes run.model in place, and `model` refers to that same object, so BindSkins below
    // sees the held bones. After the binding it would come too late.
    if (args.holdUnresolvedBones) HoldUnresolvedBonesAtBind(run.model);
    SkinBinding binding = BindSkins(model);  // refuses a model without a usable skin before anything is created
    const Animation& anim = ChooseAnimation(model, args.anim);
    const int first = args.hasFrames ? args.firstFrame : 0;
    const int last = args.hasFrames ? args.lastFrame : DefaultLastFrame(anim, args.fps);
    // Both ends of the range count: frames 10 to 12 are 12 - 10 + 1 = 3 morph targets.
    if (args.format == OutputFormat::Glb && static_cast<size_t>(last - first + 1) > kGlbMaxFrames)
        throw ToolError("a glb file holds at most " + std::to_string(kGlbMaxFrames) + " frames (one morph target each); " +
                        "this run has " + std::to_string(last - first + 1) + ": give fewer with --frames, or write OBJ frames");
    if (args.format == OutputFormat::Glb) RefuseGlbKeyTimes(last - first + 1, args.fps);
    size_t skinnedPoints = 0;  // as imported: welding only lowers it
    for (const EnvelopeSpec& env : binding.envelopes) skinnedPoints += model.meshes[static_cast<size_t>(env.mesh)].points.size();
    // The output format matters here because a glb run keeps the points of all its frames until
    // the file is written at the end, while an OBJ run drops each frame's points after writing
    // them.
    CheckDeformFitsInMemory(binding.deformers.size() + binding.envelopes.size(), skinnedPoints,
                            static_cast<size_t>(last - first + 1), args.format == OutputFormat::Glb, PhysicalMemoryBytes());

    Progress progress(console.err, console.interactive);
    // The relay's callback refers to `progress`, so `progress` is declared first and outlives it.
    // Ending the progress line there keeps a host message from being appended to "frame 12/48".
    HostLogRelay relay(console.err, [&] { progress.Break(); });
    relay.ShowInformation(args.verbose);
    const Clock::time_point setupStart = Clock::now();
    // The binding moves into the session here; from now on it has to be read through
    // session.Binding(), not through the local variable.
    DeformSession session(model, std::move(binding), {args.method}, LocatePlugin(args.plugin), relay);
    // The poses are keyed under the run's own frame numbers, so Evaluate, MeshWorld and Poses().At
    // below take f itself and not an index counted from zero.
    session.Key(AnimationPoses(model, session.Binding(), anim, args.fps, first, last));
    const SkinBinding& bound = session.Binding();

    // One surface per skinned mesh for the whole run, so that every frame has one point order.
    std::vector<WeldedMesh> surfaces;
    size_t sourcePoints = 0, points = 0;
    for (const EnvelopeSpec& env : bound.envelopes) {
        const Mesh& mesh = model.meshes[static_cast<size_t>(env.mesh)];
        surfaces.push_back(args.weld ? Weld(mesh, env) : Unwelded(mesh));
        sourcePoints += mesh.points.size();
        points += surfaces.back().PointCount();
    }

    // Only once the model and the plug-in are known to work, so that a failed run creates nothing.
    // The guard first: from the staging folder's creation on, a signal only stops the run, which
    // then removes what it wrote.
    InterruptGuard interrupts;
    // Being declared after the guard, the output is destroyed before it, so its clean-up still
    // runs while signals are merely marked.
    StagedOutput output(args.out, args.overwrite, RunInputsOf(args));
    if (args.format == OutputFormat::Glb) output.Path(GlbName(args.model));  // refuses now an input there
    WarnRemovedLeftovers(output, console.err);
    const int count = last - first + 1;
    const int width = FrameNameWidth(last);
    std::vector<GlbMesh> glbMeshes;
    std::vector<GlbFrame> glbFrames;
    if (args.format == OutputFormat::Glb) {
        // Each GlbMesh points at an element of `surfaces`, so that vector must not grow or shrink
        // from here until WriteGlb has returned.
        for (const WeldedMesh& s : surfaces) glbMeshes.push_back({&s});
        output.Reserve(GlbSizeEstimate(glbMeshes, static_cast<size_t>(count)));
    }
    const double setupSeconds = Seconds(Clock::now() - setupStart);

    WarnBeforeFrames(args, bound, anim, session.Poses(), console.err);
    // The watch keeps references to the model, the binding and the animation; all three live in
    // this function or in the session and outlast it.
    JumpWatch jumps(model, bound, anim, args.fps, args.method);
    const char* methodName = args.method == Method::Dqs ? "the dual quaternion (VorlaneOp) blend" : "the linear (envelope) blend";
    const std::string comment = "vorlane deform " + args.model + " (" + (args.method == Method::Dqs ? "dqs" : "lbs") + ")";
    Clock::duration evaluating{}, writing{};
    std::uint64_t bytesWritten = 0;
    for (int f = first; f <= last; ++f) {
        // The signal handler just sets a flag, so this check is what stops the run, at the latest
        // after one more frame. The exception leaves before Commit.
        InterruptGuard::ThrowIfInterrupted();
        const Clock::time_point t0 = Clock::now();
        const std::vector<std::vector<Vec3>> deformed = session.Evaluate(f);
        const Clock::time_point t1 = Clock::now();
        std::vector<std::vector<Vec3>> framePoints, frameNormals;
        for (size_t e = 0; e < deformed.size(); ++e) {
            framePoints.push_back(InSpace(GatherPoints(surfaces[e], deformed[e]), args.space, session.MeshWorld(f, e)));
            // Normals come from the points after the change of space, so they match the positions
            // written next to them. They are computed for OBJ frames alone.
            if (args.format == OutputFormat::Obj) frameNormals.push_back(SurfaceNormals(surfaces[e], framePoints.back()));
        }
        if (args.format == OutputFormat::Glb) {
            glbFrames.push_back({f, std::move(framePoints)});
        } else {
            std::vector<ObjMesh> meshes;
            // The ObjMesh entries hold pointers into framePoints, frameNormals and the surfaces;
            // they are used up by FormatObj within this same frame.
            for (size_t e = 0; e < surfaces.size(); ++e) {
                const WeldedMesh& s = surfaces[e];
                ObjMesh m{s.name, &framePoints[e], &s.faceCounts, &s.cornerPoint};
                if (!s.uvs.empty()) m.uvs = &s.uvs, m.cornerUvs = &s.cornerUv;
                if (s.normalCount > 0) m.normals = &frameNormals[e], m.cornerNormals = &s.cornerNormal;
                meshes.push_back(m);
            }
            const std::string text = FormatObj(meshes, comment + ", frame " + std::to_string(f));
            // The first frame's text stands for the size of the rest, as every frame has the same
            // points and faces and differs mainly in its digits.
            if (f == first) output.Reserve(ObjRunBytes(text.size(), static_cast<size_t>(count)));
            const std::string name = FrameFileName(f, width);
            WriteWholeFile(output.Path(name), text, (std::filesystem::path(output.Dir()) / name).string());
            bytesWritten += text.size();
        }
        // The writing time starts at t1 and so includes gathering, normals and formatting. The
        // jump check below belongs to neither sum.
        writing += Clock::now() - t1;
        evaluating += t1 - t0;
        jumps.Add(f, deformed, session.Poses().At(f));
        progress.Show(f - first + 1, count);
    }
    progress.Break();
    jumps.Warn(console.err);
    InterruptGuard::ThrowIfInterrupted();
    std::string wrote;
    if (args.format == OutputFormat::Glb) {
        const Clock::time_point t0 = Clock::now();
        const std::string name = GlbName(args.model);
        const std::string shown = (std::filesystem::path(output.Dir()) / name).string();
        // The bytes go to output.Path(), while messages name the place under output.Dir() that the
        // user asked for.
        WriteGlb(output.Path(name), glbMeshes, glbFrames, args.fps, shown);
        writing += Clock::now() - t0;
        bytesWritten = std::filesystem::file_size(output.Path(name));
        wrote = shown + " (" + std::to_string(count) + " frame" + (count == 1 ? "" : "s") + " as morph targets)";
    } else {
        const std::string dir = output.Dir();
        const auto path = [&](int f) { return (std::filesystem::path(dir) / FrameFileName(f, width)).string(); };
        wrote = count == 1 ? path(first) : path(first) + " .. " + path(last);
    }
    // The last check before the files become final; it also catches a signal that came during the
    // glb write.
    InterruptGuard::ThrowIfInterrupted();
    output.Commit();
    relay.Summarize();

    char line[768];
    // The averages divide by the frame count: 1.2 s of evaluating over 48 frames prints as 25.00
    // ms. Megabytes are decimal, so 2,500,000 bytes print as 2.5 MB.
    std::snprintf(line, sizeof line,
                  "deformed %d frame%s (%d..%d at %g fps) of %zu skinned mesh%s, %zu points%s, %zu deformer%s, "
                  "with %s, in %s space\n"
                  "time per frame: %.2f ms evaluating, %.2f ms writing; set-up %.2f s\n"
                  "wrote %s, %.1f MB\n",
                  count, count == 1 ? "" : "s", first, last, args.fps, bound.envelopes.size(),
                  bound.envelopes.size() == 1 ? "" : "es", points,
                  args.weld ? (" (welded from " + std::to_string(sourcePoints) + ")").c_str() : "",
                  bound.deformers.size(), bound.deformers.size() == 1 ? "" : "s", methodName, args.space == Space::World ? "world" : "each mesh's local",
                  1000.0 * Seconds(evaluating) / count, 1000.0 * Seconds(writing) / count, setupSeconds, Visible(wrote).c_str(),
                  static_cast<double>(bytesWritten) / 1e6);
    console.out << line;
}

}  // namespace vorlane
