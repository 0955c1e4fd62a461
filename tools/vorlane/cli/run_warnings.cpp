#include "cli/run_warnings.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include "cli/tool_error.h"
#include "io/glb_writer.h"
#include "io/staged_output.h"
#include "io/visible_text.h"
#include "rig/frame_range.h"
#include "rig/scaled_deformers.h"

namespace vorlane {
namespace {

constexpr std::size_t kStepsNamed = 5;

std::string Step(const FrameJump& jump, const std::vector<std::string>& meshNames,
                 const std::vector<std::size_t>& meshPoints, const std::string& pointNoun) {
    std::size_t mesh = 0, point = jump.worstPoint;
    while (mesh + 1 < meshPoints.size() && point >= meshPoints[mesh]) point -= meshPoints[mesh++];
    const std::string meshName = mesh < meshNames.size() ? meshNames[mesh] : "?";
    char ratio[64];
    if (std::isfinite(jump.worstRatio)) std::snprintf(ratio, sizeof ratio, "%.0f times its usual motion", jump.worstRatio);
    else std::snprintf(ratio, sizeof ratio, "from rest");
    char text[320];
    std::snprintf(text, sizeof text, "%d and %d (%zu point%s; %s %zu of mesh '", jump.fromFrame, jump.toFrame,
                  jump.points, jump.points == 1 ? "" : "s", pointNoun.c_str(), point);
    char tail[128];
    std::snprintf(tail, sizeof tail, "' moves %.4g, %s)", jump.worstDistance, ratio);
    return text + meshName + tail;
}

}  // namespace

std::string ScaledDeformersWarning(const SkinBinding& binding, const std::vector<int>& scaled) {
    if (scaled.empty()) return {};
    return "the dual quaternion (VorlaneOp) blend uses each deformer's rotation and translation only: " +
           std::to_string(scaled.size()) + " scaled deformer" + (scaled.size() == 1 ? "" : "s") + ", e.g. " +
           binding.deformers[static_cast<std::size_t>(scaled.front())].name;
}

std::string JumpWarning(const std::vector<FrameJump>& jumps, const std::vector<std::string>& meshNames,
                        const std::vector<std::size_t>& meshPoints, const std::string& cause,
                        const std::string& pointNoun) {
    if (jumps.empty()) return {};
    std::string text = "points jump by far more than their usual motion per frame between frames ";
    for (std::size_t j = 0; j < jumps.size() && j < kStepsNamed; ++j)
        text += (j ? ", " : "") + Step(jumps[j], meshNames, meshPoints, pointNoun);
    if (jumps.size() > kStepsNamed) text += " and at " + std::to_string(jumps.size() - kStepsNamed) + " more steps";
    return text + ": " + cause;
}

std::string JumpWarning(const std::vector<FrameJump>& jumps, const Model& model, const SkinBinding& binding,
                        const std::string& cause) {
    std::vector<std::string> names;
    std::vector<std::size_t> counts;
    for (const EnvelopeSpec& env : binding.envelopes) {
        const Mesh& mesh = model.meshes[static_cast<std::size_t>(env.mesh)];
        names.push_back(mesh.name);
        counts.push_back(mesh.points.size());
    }
    return JumpWarning(jumps, names, counts, cause, "imported point");
}

std::vector<std::string> BeforeFramesWarnings(const Arguments& args, const Model& model, const SkinBinding& binding,
                                              const Animation& animation, int first, int last) {
    std::vector<std::string> warnings;
    if (args.hasFrames) warnings.push_back(PastEndWarning(animation, args.fps, first, last));
    if (args.method == Method::Dqs)
        warnings.push_back(ScaledDeformersWarning(binding, ScaledDeformers(model, binding, animation, args.fps, first, last)));
    warnings.erase(std::remove(warnings.begin(), warnings.end(), std::string()), warnings.end());
    return warnings;
}

void WarnBeforeFrames(const Arguments& args, const Model& model, const SkinBinding& binding,
                      const Animation& animation, int first, int last, std::ostream& err) {
    for (const std::string& w : BeforeFramesWarnings(args, model, binding, animation, first, last)) Warn(err, w);
}

void RefuseGlbKeyTimes(int frameCount, double fps) {
    const std::string problem = GlbKeyTimesProblem(static_cast<std::size_t>(frameCount), fps);
    if (problem.empty()) return;
    char given[64];
    std::snprintf(given, sizeof given, "%g", fps);
    throw ToolError("--fps " + std::string(given) + " cannot be written as glb key times: " + problem +
                    "; glTF keeps times in single precision and they must increase, so give a --fps nearer 24 "
                    "(or fewer frames), or write OBJ frames");
}

void WarnRemovedLeftovers(const StagedOutput& output, std::ostream& err) {
    for (const std::string& folder : output.RemovedLeftovers())
        Warn(err, "removed " + folder + ", the staging folder of an earlier run whose process is gone");
}

void Warn(std::ostream& err, const std::string& text) {
    if (!text.empty()) err << "vorlane: warning: " << Visible(text) << "\n";
}

}  // namespace vorlane
