/*
 * Evaluates a model once per frame and takes the results of both methods from that. The skinned
 * meshes are appended a second time, bound, and given one method per half; the session is keyed by
 * the caller's function and then read frame by frame. The overload that takes an animation only
 * wraps its keying in such a function. Points are welded and moved to world space, in the same
 * mesh order in every list of the run.
 */
#include "compare/both_methods_run.h"
#include "compare/run_memory.h"
#include "cli/arguments.h"
#include "cli/interrupt.h"
#include "rig/skin_binding.h"

namespace vorlane {

BothMethodsRun EvaluateBothMethods(const Model& model, const Animation& animation, double fps, int first, int last,
                                   const std::string& pluginPath, HostLogRelay& relay,
                                   const std::function<void(int, int)>& progress) {
    return EvaluateBothMethods(
        model, first, last, [&](DeformSession& session) { session.KeyAnimation(animation, fps, first, last); },
        pluginPath, relay, progress);
}

BothMethodsRun EvaluateBothMethods(const Model& model, int first, int last,
                                   const std::function<void(DeformSession&)>& key, const std::string& pluginPath,
                                   HostLogRelay& relay, const std::function<void(int, int)>& progress) {
    BothMethodsRun run;
    // The skinned meshes once more after all the source's meshes: the first set keeps the linear
    // envelope, the second gets VorlaneOp; the copies share the originals' bones and nodes.
    Model doubled = model;
    for (const Mesh& mesh : model.meshes)
        if (mesh.Skinned()) doubled.meshes.push_back(mesh);
    SkinBinding binding = BindSkins(doubled);
    // Half the envelopes belong to the originals and half to the copies: with 3 skinned meshes n
    // is 3, and mesh 1 has its copy at 4.
    const size_t n = binding.envelopes.size() / 2;
    run.deformers = binding.deformers.size();
    for (size_t e = 0; e < n; ++e) {
        const EnvelopeSpec& env = binding.envelopes[e];
        const Mesh& mesh = model.meshes[static_cast<size_t>(env.mesh)];
        run.meshes.push_back(env.mesh);
        run.surfaces.push_back(Weld(mesh, env));
        run.bindPoints.push_back(Apply(GatherPoints(run.surfaces.back(), mesh.points), env.meshStatic));
        run.sourcePoints += mesh.points.size();
    }
    size_t points = 0;
    for (const WeldedMesh& s : run.surfaces) points += s.PointCount();
    // Checked as soon as the welded point count is known, before the session is made and frames
    // pile up.
    CheckRunFitsInMemory(points, static_cast<size_t>(last - first + 1), PhysicalMemoryBytes());

    std::vector<Method> methods(n, Method::Lbs);
    methods.resize(2 * n, Method::Dqs);

    DeformSession session(doubled, std::move(binding), methods, pluginPath, relay);
    key(session);
    for (int f = first; f <= last; ++f) {
        InterruptGuard::ThrowIfInterrupted();
        const std::vector<std::vector<Vec3>> points = session.Evaluate(f);
        FramePoints lbs, dqs;
        for (size_t m = 0; m < n; ++m) {
            // Both halves are gathered through the original's surface, so point i of lbs and of
            // dqs is the same place on the mesh.
            lbs.push_back(Apply(GatherPoints(run.surfaces[m], points[m]), session.MeshWorld(f, m)));
            dqs.push_back(Apply(GatherPoints(run.surfaces[m], points[n + m]), session.MeshWorld(f, n + m)));
        }
        run.frames.push_back(f);
        run.lbs.push_back(std::move(lbs));
        run.dqs.push_back(std::move(dqs));
        if (progress) progress(f - first + 1, last - first + 1);
    }
    return run;
}

}  // namespace vorlane
