#include "compare/both_methods_run.h"
#include "cli/arguments.h"
#include "rig/pose.h"
#include "rig/skin_binding.h"
#include "session/deform_session.h"

namespace vorlane {
namespace {

std::vector<Vec3> ToWorld(const std::vector<Vec3>& points, const Mat4& placement) {
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (const Vec3& p : points) world.push_back(Apply(p, placement));
    return world;
}

}  // namespace

BothMethodsRun EvaluateBothMethods(const Model& model, const Animation& animation, double fps, int first, int last,
                                   const std::string& pluginPath, HostLogRelay& relay,
                                   const std::function<void(int, int)>& progress) {
    BothMethodsRun run;
    const SkinBinding binding = BindSkins(model);
    run.deformers = binding.deformers.size();
    // The skinned meshes once more after all the source's meshes: the first set keeps the linear
    // envelope, the second gets VorlaneOp; the copies share the originals' bones and nodes.
    Model doubled = model;
    std::vector<Method> methods;
    for (const EnvelopeSpec& env : binding.envelopes) {
        run.meshes.push_back(env.mesh);
        run.bindPoints.push_back(ToWorld(model.meshes[static_cast<size_t>(env.mesh)].points, env.meshStatic));
        doubled.meshes.push_back(model.meshes[static_cast<size_t>(env.mesh)]);
        methods.push_back(Method::Lbs);
    }
    methods.resize(2 * run.meshes.size(), Method::Dqs);

    DeformSession session(doubled, methods, pluginPath, relay);
    session.KeyAnimation(animation, fps, first, last);
    const size_t n = run.meshes.size();
    for (int f = first; f <= last; ++f) {
        std::vector<std::vector<Vec3>> points = session.Evaluate(f);
        const std::vector<Mat4> globals = AnimatedGlobals(model, animation, f / fps);
        FramePoints lbs, dqs;
        for (size_t m = 0; m < n; ++m) {
            const int node = model.meshes[static_cast<size_t>(run.meshes[m])].node;
            const Mat4 placement = node < 0 ? Mat4{} : globals[static_cast<size_t>(node)];
            lbs.push_back(ToWorld(points[m], placement));
            dqs.push_back(ToWorld(points[n + m], placement));
        }
        run.frames.push_back(f);
        run.lbs.push_back(std::move(lbs));
        run.dqs.push_back(std::move(dqs));
        if (progress) progress(f - first + 1, last - first + 1);
    }
    return run;
}

}  // namespace vorlane
