/*
 * Runs the range of motion command: it bends and twists the joints of a skinned model through a
 * set of angles, deforms every pose with both blend methods and reports where they differ. The
 * poses take the place of frames, so one index selects a pose, its two point sets and its
 * comparison. From the comparison come a table, a csv file, one picture per joint, two animations
 * and a web page. Files are staged after both methods have run and committed together at the end.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/progress.h"
#include "cli/run_axes.h"
#include "cli/run_model.h"
#include "cli/run_warnings.h"
#include "compare/both_methods_run.h"
#include "compare/compare_page.h"
#include "compare/compare_pictures.h"
#include "compare/method_comparison.h"
#include "compare/page_animations.h"
#include "io/staged_output.h"
#include "io/whole_file.h"
#include "rig/skin_binding.h"
#include "rig/unresolved_bones.h"
#include "rom/rom_joints.h"
#include "rom/rom_page.h"
#include "rom/rom_poses.h"
#include "rom/rom_summary.h"
#include "rom/rom_table.h"
#include "session/plugin_host.h"

namespace vorlane {
namespace {

// "rom_03_Bone.003.png": numbered, so that joints of one name still get a picture each.
std::string JointPictureName(size_t joint, size_t joints, const std::string& name) {
    // Whatever is not an ASCII letter, digit, '_', '-' or '.' becomes '_', byte by byte, so a
    // two-byte UTF-8 letter gives two underscores. Different names can thus become equal, and the
    // number keeps the files apart.
    std::string safe;
    for (char ch : name) {
        const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                          ch == '_' || ch == '-' || ch == '.';
        safe += keep ? ch : '_';
    }
    // Wide enough for the highest index, but at least two digits: 12 joints give "03", and 101
    // joints, whose last index is 100, give "003".
    const size_t width = std::max<size_t>(2, std::to_string(joints > 0 ? joints - 1 : 0).size());
    std::string number = std::to_string(joint);
    number.insert(0, width > number.size() ? width - number.size() : 0, '0');
    return "rom_" + number + "_" + safe + ".png";
}

std::string AnglesText(const std::vector<double>& angles) {
    std::string text;
    char one[32];
    for (size_t a = 0; a < angles.size(); ++a) {
        // Lists of more than six angles are shortened to the first two and the last two. With
        // eight, a jumps from 2 to 6, so entries 0, 1, 6 and 7 are printed.
        if (angles.size() > 6 && a == 2) {
            text += ", ...";
            a = angles.size() - 2;
        }
        std::snprintf(one, sizeof one, "%g", angles[a]);
        text += (text.empty() ? "" : ", ") + std::string(one);
    }
    return text;
}

// The page plays the poses at this rate: each one long enough to see, a joint's sweep in seconds.
constexpr double kPosesPerSecond = 6.0;

}  // namespace

void RunRom(const Arguments& args, Console& console) {
    CheckViewerBuilt();
    PageWarnings warn(console.err);
    RunModel imported = ImportRunModel(args, console.err);
    // Works on imported.model, which `model` refers to below, and has to come before BindSkins
    // reads the bones.
    if (args.holdUnresolvedBones) HoldUnresolvedBonesAtBind(imported.model);
    const Model& model = imported.model;
    const SkinBinding binding = BindSkins(model);  // refuses a model without a usable skin before anything is created
    const std::vector<RomJoint> joints = FindRomJoints(model, binding);
    const std::vector<RomPose> poses = RomPoses(joints, args.angles);

    const auto start = std::chrono::steady_clock::now();
    Progress progress(console.err, console.interactive);
    HostLogRelay relay(console.err, [&] { progress.Break(); });
    relay.ShowInformation(args.verbose);
    // The guard exists before the evaluation and before the staged output, so it is destroyed
    // after the output and the clean-up runs with signals still held back.
    InterruptGuard interrupts;
    BothMethodsRun run = PrepareBothMethods(model, binding, poses.size());
    EvaluateBothMethods(run, model, binding, RomRunPoses(model, binding, joints, poses), LocatePlugin(args.plugin), relay,
                        [&](int done, int total) { progress.Show(done, total); });
    progress.Break();

    std::vector<ComparedMesh> meshes;
    // The compared meshes point into `run`, which therefore has to stay in place and unchanged for
    // as long as the pictures and the page are made from them.
    for (size_t m = 0; m < run.meshes.size(); ++m)
        meshes.push_back({run.surfaces[m].name, &run.bindPoints[m], &run.surfaces[m].faceCounts, &run.surfaces[m].cornerPoint});
    const MethodComparison c = CompareMethods(meshes, run.frames, run.lbs, run.dqs);
    const std::vector<RomJointSummary> summary = SummarizeJoints(joints.size(), poses, c);

    // Only once both methods have run, so that a failed run leaves nothing behind.
    StagedOutput out(args.out, args.overwrite, RunInputsOf(args));
    WarnRemovedLeftovers(out, console.err);
    const size_t stride = PageStride(run);
    ReservePageAnimations(out, run, stride);
    const auto shown = [&](const std::string& name) { return (std::filesystem::path(out.Dir()) / name).string(); };
    WriteWholeFile(out.Path("rom.csv"), RomCsv(joints, poses, c), shown("rom.csv"));
    // From the bind pose alone: the poses are the joints' extremes, not how the character stands.
    const PictureLook look = MakePictureLook(c, RunAxes(args, model, run, 0), args.colorMax);
    std::vector<std::string> pictures;
    for (size_t j = 0; j < joints.size(); ++j) {
        InterruptGuard::ThrowIfInterrupted();
        // `worst` is an index into the poses, and through it into run.lbs and run.dqs, of the pose
        // that is shown for this joint.
        const size_t f = summary[j].worst;
        const std::string pose = PoseText(joints, poses[f]);
        pictures.push_back(JointPictureName(j, joints.size(), joints[j].name));
        // The pose shown is the one with the joint's largest difference. If even that lies below
        // the agreement limit, the methods agree in all of the joint's poses, and the title says
        // so instead of pointing at a difference.
        RenderFramePicture(meshes, c, f, run.lbs[f], run.dqs[f], look,
                           joints[j].name + (LargestDistance(c, f) < c.agreement
                                                 ? ": the methods agree in every pose (" + pose + " shown)"
                                                 : ": " + pose + ", where the methods differ most for this joint"),
                           out.Path(pictures.back()));
    }
    ComparePage page;
    page.modelName = args.model;
    page.fps = kPosesPerSecond;
    page.axes = look.axes;
    page.colorMax = look.colorMax;
    // Writing the animations can add a warning, so it comes before warn.Texts() is read; otherwise
    // the page would lack it.
    warn(WritePageAnimations(out, run, kPosesPerSecond, stride, page));
    page.warnings = warn.Texts();
    WriteRomPage(joints, poses, summary, pictures, meshes, c, page, out);
    // The last check before the commit; the page and the animations are written without one in
    // this function.
    InterruptGuard::ThrowIfInterrupted();
    out.Commit();
    relay.Summarize();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    size_t points = 0;
    // These are the points after welding; run.sourcePoints, printed next to them, is the count
    // before it.
    for (const ComparedMesh& m : meshes) points += m.bindPoints->size();
    char head[768];
    std::snprintf(head, sizeof head,
                  "range of motion of %zu joint%s (twist and two bends each, at %s degrees: %zu poses) of %zu skinned "
                  "mesh%s, %zu points (welded from %zu), %zu deformer%s, in world space, from the bind pose; "
                  "model size %.4g (bounding box diagonal)\n\n",
                  joints.size(), joints.size() == 1 ? "" : "s", AnglesText(args.angles).c_str(), poses.size(),
                  meshes.size(), meshes.size() == 1 ? "" : "es", points, run.sourcePoints, run.deformers,
                  run.deformers == 1 ? "" : "s", c.modelSize);
    console.out << head << RomTableText(joints, poses, summary, c);
    std::string open;
    // A surface with an opening encloses no volume, so such meshes are named to explain why the
    // table has no figure for them.
    for (size_t m = 0; m < meshes.size(); ++m)
        if (!c.meshes[m].closed) open += (open.empty() ? "'" : ", '") + meshes[m].name + "'";
    if (!open.empty()) console.out << "not closed, so no volume: " << open << "\n";
    // The sentence gives the largest distance found next to the limit it stayed below, and the
    // limit also as a fraction of the model's size.
    if (c.Agree()) {
        char agree[256];
        std::snprintf(agree, sizeof agree,
                      "the methods agree in every pose: no point lies further apart than %.3g, below %.3g (%g of the "
                      "model's size)\n",
                      c.largest, c.agreement, kAgreementFraction);
        console.out << agree;
    }
    char tail[512];
    std::snprintf(tail, sizeof tail, "%.1f s in all\nwrote %s/: rom.csv, %zu picture%s, lbs.glb, dqs.glb and index.html\n",
                  seconds, out.Dir().c_str(), pictures.size(), pictures.size() == 1 ? "" : "s");
    console.out << tail;
}

}  // namespace vorlane
