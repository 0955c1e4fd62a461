/*
 * Turns findings about a run into warning texts, with an empty string meaning there is nothing to
 * warn about. The builders only return text; Warn prints it and drops empty ones, so callers can
 * pass a result on unchecked. Both JumpWarning overloads end in the same formatting, the
 * model-based one first deriving mesh names, point counts and a bone lookup from the binding.
 * Unsuitable glb key times are the exception: they throw instead of warning.
 */
#include "cli/run_warnings.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include "tool_error.h"
#include "io/glb_writer.h"
#include "io/staged_output.h"
#include "io/visible_text.h"
#include "rig/frame_range.h"
#include "rig/scaled_deformers.h"

namespace vorlane {
namespace {

constexpr std::size_t kStepsNamed = 5;

std::string Step(const FrameJump& jump, const std::vector<std::string>& meshNames,
                 const std::vector<std::size_t>& meshPoints, const std::string& pointNoun, const PointBone& boneOf) {
    // Turns the run-wide point index into a mesh and an index within it: with meshPoints {100,
    // 50}, point 120 becomes point 20 of mesh 1. The walk stops at the last mesh, so mesh never
    // passes the end of meshPoints.
    std::size_t mesh = 0, point = jump.worstPoint;
    while (mesh + 1 < meshPoints.size() && point >= meshPoints[mesh]) point -= meshPoints[mesh++];
    const std::string meshName = mesh < meshNames.size() ? meshNames[mesh] : "?";
    char ratio[64];
    // A ratio that is not finite has no printable multiple, so the text says the point moved from
    // rest.
    if (std::isfinite(jump.worstRatio)) std::snprintf(ratio, sizeof ratio, "%.0f times its usual motion", jump.worstRatio);
    else std::snprintf(ratio, sizeof ratio, "from rest");
    char text[320];
    std::snprintf(text, sizeof text, "%d and %d (%zu point%s; %s %zu of mesh '", jump.fromFrame, jump.toFrame,
                  jump.points, jump.points == 1 ? "" : "s", pointNoun.c_str(), point);
    char tail[128];
    std::snprintf(tail, sizeof tail, "' moves %.4g, %s", jump.worstDistance, ratio);
    const std::string bone = boneOf ? boneOf(mesh, point) : std::string();
    // Mesh and bone names are joined as strings, outside the fixed buffers, so a long name is not
    // cut off. The last ")" closes the one opened in `text`.
    return text + meshName + tail + (bone.empty() ? "" : "; bone '" + bone + "' weighs most on it") + ")";
}

}  // namespace

std::string ScaledDeformersWarning(const SkinBinding& binding, const std::vector<int>& scaled) {
    // Also guards the front() below, which needs at least one element.
    if (scaled.empty()) return {};
    return "the dual quaternion (VorlaneOp) blend uses each deformer's rotation and translation only: " +
           std::to_string(scaled.size()) + " scaled deformer" + (scaled.size() == 1 ? "" : "s") + ", e.g. " +
           binding.deformers[static_cast<std::size_t>(scaled.front())].name;
}

std::string JumpWarning(const std::vector<FrameJump>& jumps, const std::vector<std::string>& meshNames,
                        const std::vector<std::size_t>& meshPoints, const std::string& cause,
                        const std::string& pointNoun, const PointBone& boneOf) {
    if (jumps.empty()) return {};
    std::string text = "points jump by far more than their usual motion per frame between frames ";
    for (std::size_t j = 0; j < jumps.size() && j < kStepsNamed; ++j)
        text += (j ? ", " : "") + Step(jumps[j], meshNames, meshPoints, pointNoun, boneOf);
    // With 8 jumps, five are spelled out and this adds "and at 3 more steps".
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
    // Names and counts were pushed in envelope order, so the mesh number handed to this lambda is
    // an index into binding.envelopes, not into model.meshes.
    return JumpWarning(jumps, names, counts, cause, "imported point", [&](std::size_t mesh, std::size_t point) {
        return mesh < binding.envelopes.size() ? HeaviestBone(binding, binding.envelopes[mesh], point) : std::string();
    });
}

std::string HeaviestBone(const SkinBinding& binding, const EnvelopeSpec& env, std::size_t sourcePoint) {
    const std::size_t n = env.deformers.size();
    // Weights lie in rows of n per point: with n = 3, point 2 reads entries 6 to 8 and so needs at
    // least 9. A shorter array gives no name.
    if (n == 0 || (sourcePoint + 1) * n > env.weights.size()) return {};
    std::size_t best = 0;
    // The strict comparison keeps the earliest deformer when weights tie.
    for (std::size_t k = 1; k < n; ++k)
        if (env.weights[sourcePoint * n + k] > env.weights[sourcePoint * n + best]) best = k;
    // A negative index becomes a huge value here, so the single bound check below rejects it too.
    const auto d = static_cast<std::size_t>(env.deformers[best]);
    return d < binding.deformers.size() ? binding.deformers[d].name : std::string();
}

std::vector<std::string> BeforeFramesWarnings(const Arguments& args, const SkinBinding& binding,
                                              const Animation& animation, const RunPoses& poses) {
    std::vector<std::string> warnings;
    if (args.hasFrames) warnings.push_back(PastEndWarning(animation, args.fps, poses.First(), poses.Last()));
    if (args.method == Method::Dqs) warnings.push_back(ScaledDeformersWarning(binding, ScaledDeformers(binding, poses)));
    // The builders above return an empty string when they have nothing to say; those are dropped
    // so the list holds only real warnings.
    warnings.erase(std::remove(warnings.begin(), warnings.end(), std::string()), warnings.end());
    return warnings;
}

void WarnBeforeFrames(const Arguments& args, const SkinBinding& binding, const Animation& animation,
                      const RunPoses& poses, std::ostream& err) {
    for (const std::string& w : BeforeFramesWarnings(args, binding, animation, poses)) Warn(err, w);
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

// Keeps the text as given; only the printed line goes through Visible.
void PageWarnings::operator()(const std::string& text) {
    Warn(m_err, text);
    if (!text.empty()) m_texts.push_back(text);
}

}  // namespace vorlane
