#include "compare/both_methods_run.h"
#include "session/run_memory.h"
#include "cli/arguments.h"
#include "cli/interrupt.h"
#include "rig/skin_binding.h"
#include "session/deform_session.h"
#include "tool_error.h"

namespace vorlane {

namespace {

// The binding of the model with its skinned meshes once more after all its meshes, as the
// doubled model holds them: envelope e of the copies is the original's, on mesh meshCount + e.
SkinBinding Doubled(const SkinBinding& binding, size_t meshCount) {
    SkinBinding doubled = binding;
    for (size_t e = 0; e < binding.envelopes.size(); ++e) {
        doubled.envelopes.push_back(binding.envelopes[e]);
        doubled.envelopes.back().mesh = static_cast<int>(meshCount + e);
    }
    return doubled;
}

}  // namespace

BothMethodsRun PrepareBothMethods(const Model& model, const SkinBinding& binding, size_t frames) {
    BothMethodsRun run;
    run.deformers = binding.deformers.size();
    for (const EnvelopeSpec& env : binding.envelopes) {
        const Mesh& mesh = model.meshes[static_cast<size_t>(env.mesh)];
        run.meshes.push_back(env.mesh);
        run.surfaces.push_back(Weld(mesh, env));
        run.bindPoints.push_back(Apply(GatherPoints(run.surfaces.back(), mesh.points), env.meshStatic));
        run.sourcePoints += mesh.points.size();
    }
    size_t points = 0;
    for (const WeldedMesh& s : run.surfaces) points += s.PointCount();
    CheckRunFitsInMemory(points, frames, PhysicalMemoryBytes());
    return run;
}

void EvaluateBothMethods(BothMethodsRun& run, const Model& model, const SkinBinding& bound, RunPoses poses,
                         const std::string& pluginPath, HostLogRelay& relay,
                         const std::function<void(int, int)>& progress) {
    // The skinned meshes once more after all the source's meshes: the first set keeps the linear
    // envelope, the second gets VorlaneOp; the copies share the originals' bones, nodes and poses.
    Model doubled = model;
    for (const Mesh& mesh : model.meshes)
        if (mesh.Skinned()) doubled.meshes.push_back(mesh);
    SkinBinding binding = Doubled(bound, model.meshes.size());
    const size_t n = bound.envelopes.size();
    if (run.surfaces.size() != n) throw ToolError("internal: the run was not prepared for this binding");
    std::vector<Method> methods(n, Method::Lbs);
    methods.resize(2 * n, Method::Dqs);
    std::vector<size_t> poseMesh;
    for (size_t e = 0; e < 2 * n; ++e) poseMesh.push_back(e % n);

    const int first = poses.First(), last = poses.Last();
    DeformSession session(doubled, std::move(binding), methods, pluginPath, relay);
    session.Key(std::move(poses), std::move(poseMesh));
    for (int f = first; f <= last; ++f) {
        InterruptGuard::ThrowIfInterrupted();
        const std::vector<std::vector<Vec3>> points = session.Evaluate(f);
        FramePoints lbs, dqs;
        for (size_t m = 0; m < n; ++m) {
            lbs.push_back(Apply(GatherPoints(run.surfaces[m], points[m]), session.MeshWorld(f, m)));
            dqs.push_back(Apply(GatherPoints(run.surfaces[m], points[n + m]), session.MeshWorld(f, n + m)));
        }
        run.frames.push_back(f);
        run.lbs.push_back(std::move(lbs));
        run.dqs.push_back(std::move(dqs));
        if (progress) progress(f - first + 1, last - first + 1);
    }
}

}  // namespace vorlane
