#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include "cli/commands.h"
#include "io/import_model.h"
#include "rig/skin_binding.h"

namespace vorlane {
namespace {

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...) {
    va_list ap, again;
    va_start(ap, fmt);
    va_copy(again, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0u, '\0');
    std::vsnprintf(text.data(), text.size() + 1, fmt, again);  // long mesh names are not cut
    va_end(again);
    return text;
}

}  // namespace

void RunInfo(const Arguments& args, Console& console) {
    const Model model = ImportModel(args.model, ImportLimits{0, args.importTimeout});
    std::ostream& out = console.out;
    size_t skinnedCount = 0, points = 0;
    for (const Mesh& m : model.meshes)
        if (m.Skinned()) {
            ++skinnedCount;
            points += m.points.size();
        }
    out << "model: " << args.model << "\n";
    out << Format("meshes: %zu (%zu skinned, %zu points in the skinned ones)\n", model.meshes.size(), skinnedCount, points);

    SkinBinding binding;
    if (skinnedCount > 0) binding = BindSkins(model);
    size_t next = 0;
    int maxInfluences = 0;
    for (const Mesh& m : model.meshes) {
        out << Format("  '%s': %zu points, %zu faces", m.name.c_str(), m.points.size(), m.faceCounts.size());
        if (!m.Skinned()) {
            out << ", not skinned\n";
            continue;
        }
        const EnvelopeSpec& env = binding.envelopes[next++];
        maxInfluences = std::max(maxInfluences, env.maxInfluences);
        out << Format(", %zu bones, at most %d influence%s per point", m.bones.size(), env.maxInfluences,
                      env.maxInfluences == 1 ? "" : "s");
        if (env.unweightedPoints > 0) out << Format(", %d points without weights (they follow the mesh)", env.unweightedPoints);
        out << "\n";
    }
    out << Format("deformers: %zu\n", binding.deformers.size());
    out << Format("largest number of influences per point: %d\n", maxInfluences);
    out << Format("animations: %zu\n", model.animations.size());
    for (const Animation& a : model.animations) {
        const double seconds = a.DurationSeconds();
        out << Format("  '%s': %.4g s (%.6g ticks at %g ticks/s), frames 0..%.0f at 24 fps, %zu animated nodes\n",
                      a.name.c_str(), seconds, a.durationTicks, a.ticksPerSecond, std::floor(seconds * 24.0 + 1e-6),
                      a.channels.size());
    }
}

}  // namespace vorlane
