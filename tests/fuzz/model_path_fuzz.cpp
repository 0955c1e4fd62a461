// libFuzzer harness: the tool's own model path after the import, on any bytes the import child
// could send: the parent's reading of the reply, the model's validation, the removal of lines
// and points, the skin binding, and node poses at rest and along every animation. A refusal (ToolError) is a good outcome; a
// crash, a sanitizer report or a non-finite pose of a validated model is a fault of ours.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tool_error.h"
#include "io/model_serialization.h"
#include "rig/model_validation.h"
#include "rig/pose.h"
#include "rig/short_faces.h"
#include "rig/skin_binding.h"

namespace {

// Finite keys and rest transforms may still multiply past the largest double down a deep
// hierarchy; only a pose built from moderate values must stay finite.
bool Moderate(const vorlane::Mat4& m) {
    for (const auto& row : m.m)
        for (double v : row)
            if (!(std::fabs(v) <= 1e6)) return false;
    return true;
}

bool ModerateModel(const vorlane::Model& model) {
    if (model.nodes.size() > 64) return false;
    for (const vorlane::Node& n : model.nodes)
        if (!Moderate(n.local)) return false;
    for (const vorlane::Animation& a : model.animations)
        for (const vorlane::Channel& c : a.channels) {
            for (const auto& k : c.positions)
                if (!(std::fabs(k.value.x) + std::fabs(k.value.y) + std::fabs(k.value.z) <= 1e6)) return false;
            for (const auto& k : c.scalings)
                if (!(std::fabs(k.value.x) + std::fabs(k.value.y) + std::fabs(k.value.z) <= 1e6)) return false;
        }
    return true;
}

void CheckPoses(const vorlane::Model& model, const std::vector<vorlane::Mat4>& poses, bool mustBeFinite) {
    if (poses.size() != model.nodes.size()) {
        std::fprintf(stderr, "%zu poses for %zu nodes\n", poses.size(), model.nodes.size());
        std::abort();
    }
    if (!mustBeFinite) return;
    for (const vorlane::Mat4& pose : poses)
        for (const auto& row : pose.m)
            for (double v : row)
                if (!std::isfinite(v)) {
                    std::fprintf(stderr, "a pose of a validated model with moderate values is not finite\n");
                    std::abort();
                }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorlane::Model model;
    try {
        model = vorlane::DeserializeModel(std::string(reinterpret_cast<const char*>(data), size));
        vorlane::ValidateModel(model);
    } catch (const vorlane::ToolError&) {
        return 0;
    }
    // Lines and points leave the meshes as a run leaves them, and what stays must still hold.
    vorlane::DropShortFaces(model);
    try {
        vorlane::ValidateModel(model);
    } catch (const vorlane::ToolError& e) {
        std::fprintf(stderr, "a model without its lines and points no longer validates: %s\n", e.what());
        std::abort();
    }
    const bool moderate = ModerateModel(model);
    CheckPoses(model, vorlane::RestGlobals(model), moderate);
    for (const vorlane::Animation& anim : model.animations) {
        const double end = anim.DurationSeconds();
        for (double seconds : {-1.0, 0.0, 0.37 * end, end, end + 1.0})
            CheckPoses(model, vorlane::AnimatedGlobals(model, anim, seconds), moderate);
    }
    try {
        const vorlane::SkinBinding binding = vorlane::BindSkins(model);
        for (const vorlane::EnvelopeSpec& env : binding.envelopes) {
            const vorlane::Mesh& mesh = model.meshes[static_cast<std::size_t>(env.mesh)];
            const std::size_t stride = env.deformers.size();
            if (env.weights.size() != mesh.points.size() * stride) {
                std::fprintf(stderr, "envelope of %zu weights for %zu points x %zu deformers\n", env.weights.size(),
                             mesh.points.size(), stride);
                std::abort();
            }
            for (int d : env.deformers)
                if (d < 0 || static_cast<std::size_t>(d) >= binding.deformers.size()) std::abort();
        }
    } catch (const vorlane::ToolError&) {
    }
    return 0;
}
