// Building the benchmark scene through the simulated host's runtime.
#include "skinning_scene.h"

#include <memory>
#include <random>
#include <string>

#include "operator/callbacks.h"
#include "simhost/host.h"

namespace benchscene {
namespace {

// Builds a mesh with bones, an envelope and a VorlaneOp in the host, and keeps the result for
// later calls with the same sizes. The order in Build matters: the envelope needs the mesh and
// bones, and the operator takes its inputs from the envelope's ports. The matrices and positions
// given to the host are also stored in the scene, so a benchmark can run the blend directly on the
// same data. RunOnly changes mute flags in the host, which stay set until its next call.
XSI::MATH::CTransformation RandomRigid(std::mt19937& rng, double reach) {
    std::normal_distribution<double> gauss;
    XSI::MATH::CTransformation t;
    t.SetRotationFromQuaternion(XSI::MATH::CQuaternion(gauss(rng), gauss(rng), gauss(rng), gauss(rng)));
    t.SetTranslationFromValues(reach * gauss(rng), reach * gauss(rng), reach * gauss(rng));
    return t;
}

// Point after point, 4 distinct deformers with weights summing to 100, the rest 0.
std::vector<double> SparseWeights(std::mt19937& rng, std::size_t points, std::int32_t deformers) {
    const std::size_t k = static_cast<std::size_t>(deformers);
    std::vector<double> weights(points * k, 0.0);
    std::uniform_int_distribution<std::size_t> first(0, k - 1);
    std::uniform_real_distribution<double> share(1.0, 10.0);
    for (std::size_t i = 0; i < points; ++i) {
        double parts[4], total = 0;
        // Each share is at least 1, so the total is never 0. Shares 2, 3, 5 and 10 total 20 and
        // become weights 10, 15, 25 and 50.
        for (double& p : parts) total += (p = share(rng));
        const std::size_t start = first(rng);
        // With k = 64 and start = 50 the columns are 50, 2, 18 and 34. Fewer than 4 deformers
        // would make columns coincide, and a later share would overwrite an earlier one.
        for (std::size_t j = 0; j < 4; ++j) weights[i * k + (start + j * k / 4) % k] = 100.0 * parts[j] / total;
    }
    return weights;
}

// SceneFor hands out references into this object, so they dangle once another size is asked for.
std::unique_ptr<SkinningScene> g_scene;

std::unique_ptr<SkinningScene> Build(std::size_t points, std::int32_t deformers) {
    simhost::Host& host = simhost::Host::Get();
    host.RegisterOperatorCallbacks("VorlaneOp", {&VorlaneOp_Define, &VorlaneOp_Init, &VorlaneOp_Update, &VorlaneOp_Term});
    auto s = std::make_unique<SkinningScene>();
    s->points = points;
    s->deformers = deformers;
    // Seeding from the sizes makes a scene independent of which others were built before it:
    // 100000 points and 4 deformers give 13100004.
    std::mt19937 rng(static_cast<std::uint32_t>(points * 131 + static_cast<std::size_t>(deformers)));

    XSI::CRefArray bones;
    for (std::int32_t k = 0; k < deformers; ++k) {
        const XSI::MATH::CTransformation reference = RandomRigid(rng, 3), current = RandomRigid(rng, 3);
        bones.Add(host.AddX3DObject("bone" + std::to_string(k), XSI::CRef(), reference, current));
        // Entry k of these three vectors belongs to bone k, so they must grow in the same order as
        // bones.
        s->deformerStatic.push_back(reference.GetMatrix4());
        s->deformerCurrent.push_back(current.GetMatrix4());
        s->columns.push_back(k);
    }
    std::uniform_real_distribution<double> coordinate(-5, 5);
    s->positions.resize(points);
    for (XSI::MATH::CVector3& p : s->positions) p.Set(coordinate(rng), coordinate(rng), coordinate(rng));
    const XSI::MATH::CTransformation meshReference = RandomRigid(rng, 1), meshCurrent = RandomRigid(rng, 1);
    s->meshStatic = meshReference.GetMatrix4();
    s->meshCurrent = meshCurrent.GetMatrix4();
    s->mesh = host.AddPolygonMesh("skin", XSI::CRef(), meshReference, meshCurrent, s->positions, simhost::MeshTopology());

    s->envelope = host.AddEnvelope(s->mesh, bones, SparseWeights(rng, points, deformers));
    // Read back from the envelope's property, so the benchmarks scan the array the host holds and
    // not the temporary passed in above.
    s->weights = XSI::ClusterProperty(host.WeightPropertyOf(s->envelope)).GetElements().GetArray();

    // The Apply command's way: the envelope's input targets, in port order, into its region.
    const XSI::Operator envelope(s->envelope);
    XSI::CRefArray inputs;
    for (LONG i = 0; i < envelope.GetNumPortsInGroup(0); ++i) {
        const XSI::Port port = envelope.GetPortAt(i, 0, 0);
        // Output ports are skipped; the order of the remaining targets is kept.
        if (port.GetPortType() == XSI::siPortInput) inputs.Add(port.GetTarget());
    }
    host.AddCustomOperator("VorlaneOp", host.PrimitiveOf(s->mesh), inputs, "VorlaneOp", 3, &s->vorlane);
    return s;
}

}  // namespace

const SkinningScene& SceneFor(std::size_t points, std::int32_t deformers) {
    if (!g_scene || g_scene->points != points || g_scene->deformers != deformers) {
        // Dropped before the new build, since the old scene's weights array shares the host's
        // storage and would otherwise keep it alive. If Build throws, g_scene stays null and the
        // next call builds again.
        g_scene.reset();
        simhost::Host::Get().NewScene();  // releases the previous scene's weights and buffers
        g_scene = Build(points, deformers);
    }
    return *g_scene;
}

void RunOnly(const SkinningScene& scene, bool vorlane) {
    // Both flags are written on each call, so the result does not depend on what ran before.
    XSI::Operator(scene.envelope).PutMute(vorlane);
    XSI::Operator(scene.vorlane).PutMute(!vorlane);
}

}  // namespace benchscene
