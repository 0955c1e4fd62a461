/*
 * Runs the built-in demo: a cylinder that is twisted and then bent is deformed by both blend
 * methods in one host session, so that their results can be compared frame by frame. Each frame
 * yields a table row of volume and radius ratios and one OBJ file per method. The frame with the
 * full twist is kept for a picture of the two results side by side. All files go through a staged
 * output that is committed at the end, and the rows are also returned to the caller.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/run_warnings.h"
#include "method_names.h"
#include "rig/demo_scene.h"
#include "session/deform_session.h"
#include "view/measures.h"
#include "view/mesh_render.h"
#include "io/obj_writer.h"
#include "io/output_dir.h"
#include "io/staged_output.h"
#include "io/whole_file.h"
#include "session/plugin_host.h"

namespace vorlane {
namespace {

// The column widths belong to the header that RunDemo prints; a change to one needs the same
// change in the other, or the bars no longer line up.
std::string Row(const DemoRow& r) {
    char line[160];
    std::snprintf(line, sizeof line, "%5d  %5.0f  %5.0f  |  %7.4f  %7.4f  |  %7.4f  %7.4f\n", r.frame, r.twistDegrees,
                  r.bendDegrees, r.lbsVolume, r.lbsRadius, r.dqsVolume, r.dqsRadius);
    return line;
}

// Takes ratios to the rest shape and prints percentages: a volume of 0.873 reads "87.3 % of rest".
std::string Caption(double volume, double radius) {
    char text[128];
    std::snprintf(text, sizeof text, "volume %.1f %% of rest, mid radius %.1f %%", 100.0 * volume, 100.0 * radius);
    return text;
}

// Gives one colour per entry, in the same order. The entries index the palette directly, so each
// has to be 0, 1 or 2.
std::vector<Rgb> StripeColors(const std::vector<int>& stripes) {
    const Rgb palette[3] = {{0.93, 0.52, 0.26}, {0.98, 0.90, 0.72}, {0.72, 0.74, 0.78}};
    std::vector<Rgb> colors;
    for (int s : stripes) colors.push_back(palette[s]);
    return colors;
}

}  // namespace

std::vector<DemoRow> RunDemo(const Arguments& args, Console& console) {
    namespace fs = std::filesystem;
    const DemoScene demo = MakeDemoScene();
    const Mesh& rest = demo.model.meshes[0];

    HostLogRelay relay(console.err);
    relay.ShowInformation(args.verbose);
    const auto start = std::chrono::steady_clock::now();
    const std::string plugin = LocatePlugin(args.plugin);
    // The order of the methods fixes the order of the results: in every frame pts[0] is the linear
    // envelope and pts[1] the dual quaternion blend.
    DeformSession session(demo.model, {Method::Lbs, Method::Dqs}, plugin, relay);
    session.Key(AnimationPoses(demo.model, session.Binding(), demo.model.animations[0], demo.fps, 0, demo.lastFrame));

    // Only once the plug-in is known to work, and all or nothing from here: an interrupted or
    // failed demo leaves DIR as it found it.
    InterruptGuard interrupts;
    // The plug-in is named as an input of the run, and "lbs" and "dqs" are the subfolders that the
    // frame files below are written to.
    StagedOutput output(args.out, args.overwrite, {{"the plug-in", plugin}}, {"lbs", "dqs"});
    WarnRemovedLeftovers(output, console.err);
    const auto shown = [&](const std::string& name) { return (fs::path(output.Dir()) / name).string(); };

    // Volume and radius at rest are the divisors for every row, so an undeformed frame gives
    // 1.0000 in all four columns.
    const double restVolume = EnclosedVolume(rest.points, rest.faceCounts, rest.faceIndices);
    const double restRadius = RingRadius(rest.points, demo.midRing);
    std::ostream& out = console.out;
    out << "Twist, then bend, of a cylinder of " << rest.points.size() << " points on three deformers "
        << "(ratios to the rest shape)\n\n"
        << "                     |  linear (envelope)  |  dual quaternion (VorlaneOp)\n"
        << "frame  twist   bend  |   volume   radius   |   volume   radius\n";

    std::vector<DemoRow> rows;
    std::vector<std::vector<Vec3>> strongestTwist;
    for (int f = 0; f <= demo.lastFrame; ++f) {
        InterruptGuard::ThrowIfInterrupted();
        const std::vector<std::vector<Vec3>> pts = session.Evaluate(f);
        DemoRow r;
        r.frame = f;
        r.twistDegrees = DemoTwistDegrees(demo, f);
        r.bendDegrees = DemoBendDegrees(demo, f);
        r.lbsVolume = EnclosedVolume(pts[0], rest.faceCounts, rest.faceIndices) / restVolume;
        r.lbsRadius = RingRadius(pts[0], demo.midRing) / restRadius;
        r.dqsVolume = EnclosedVolume(pts[1], rest.faceCounts, rest.faceIndices) / restVolume;
        r.dqsRadius = RingRadius(pts[1], demo.midRing) / restRadius;
        rows.push_back(r);
        out << Row(r);
        const std::string frame = FrameFileName(f, FrameNameWidth(demo.lastFrame));
        const std::string lbs = FormatObj({{"linear_envelope", &pts[0], &rest.faceCounts, &rest.faceIndices}},
                                          "vorlane demo, host's linear envelope, frame " + std::to_string(f));
        const std::string dqs = FormatObj({{"vorlaneop", &pts[1], &rest.faceCounts, &rest.faceIndices}},
                                          "vorlane demo, VorlaneOp, frame " + std::to_string(f));
        // One frame stands for all: the sizes of its two texts together, times the number of
        // frames, which is lastFrame + 1 because the count starts at 0.
        if (f == 0) output.Reserve(ObjRunBytes(lbs.size() + dqs.size(), static_cast<size_t>(demo.lastFrame + 1)));
        WriteWholeFile(output.Path("lbs/" + frame), lbs, shown("lbs/" + frame));
        WriteWholeFile(output.Path("dqs/" + frame), dqs, shown("dqs/" + frame));
        // A copy is kept because pts lasts for one pass of the loop, while the picture is drawn
        // after it.
        if (f == demo.lastTwistFrame) strongestTwist = pts;
    }
    // Taken before the picture is drawn, so the time per frame in the summary leaves that out. It
    // does include finding the plug-in and setting up the session, since the clock started before
    // them.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The loop starts at frame 0 and adds one row per frame, so a frame's number is also its index
    // here.
    const DemoRow& twisted = rows[static_cast<size_t>(demo.lastTwistFrame)];
    std::vector<RenderPanel> panels(2);
    // The panels point into strongestTwist and the rest mesh instead of owning the points and
    // faces; both must stay unchanged until RenderPanelsToPng returns.
    panels[0] = {kLinearTitle, Caption(twisted.lbsVolume, twisted.lbsRadius), &strongestTwist[0],
                 &rest.faceCounts, &rest.faceIndices, StripeColors(demo.faceStripe), {}};
    panels[1] = {kDualQuaternionTitle, Caption(twisted.dqsVolume, twisted.dqsRadius), &strongestTwist[1], &rest.faceCounts,
                 &rest.faceIndices, StripeColors(demo.faceStripe), {}};
    RenderView view;
    view.azimuthDegrees = 30.0;  // the cylinder's twist shows best from a little aside and above
    view.elevationDegrees = 15.0;
    view.title = "Middle joint twisted by 180\u00b0 about the axis (frame " + std::to_string(demo.lastTwistFrame) + ")";
    RenderPanelsToPng(panels, view, output.Path("demo.png"));
    // Drawing the picture has no check of its own here, so a signal during it is noticed now,
    // before anything becomes final.
    InterruptGuard::ThrowIfInterrupted();
    output.Commit();
    relay.Summarize();

    char summary[256];
    std::snprintf(summary, sizeof summary, "\n%d frames, %zu points per mesh, two meshes: %.1f ms per frame in all\n",
                  demo.lastFrame + 1, rest.points.size(), 1000.0 * seconds / (demo.lastFrame + 1));
    out << summary << "wrote " << shown("lbs") << "/, " << shown("dqs") << "/ and " << shown("demo.png") << "\n";
    return rows;
}

}  // namespace vorlane
