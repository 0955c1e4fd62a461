// VorlaneOp against the host's linear envelope and the memory-bandwidth floor, on one scene per
// (points, deformers): BM_ReadPass, BM_Blend, BM_VorlaneOpEvaluate, BM_EnvelopeEvaluate.
#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <cstdint>
#include <vector>

#include "common/allocation_hooks.h"
#include "core/blend_positions.h"
#include "core/deformer_dual_quaternion.h"
#include "simhost/host.h"
#include "skinning_scene.h"

namespace {

using benchscene::SceneFor;
using benchscene::SkinningScene;

const SkinningScene& SceneOf(const benchmark::State& state) {
    return SceneFor(static_cast<std::size_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
}

void Report(benchmark::State& state, const SkinningScene& scene) {
    const double points = static_cast<double>(scene.points);
    state.counters["points/s"] = benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate);
    // Time per point per deformer: flat across sizes when the cost grows linearly in both.
    state.counters["t/pt/def"] = benchmark::Counter(points * scene.deformers,
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Allocations per iteration of the timed loop, counted between two calls.
class AllocationsPerIteration {
public:
    AllocationsPerIteration() : m_start(testalloc::Allocations()) {}
    void Report(benchmark::State& state) const {
        const double made = static_cast<double>(testalloc::Allocations() - m_start);
        state.counters["allocs"] = benchmark::Counter(made / static_cast<double>(state.iterations()));
    }

private:
    std::uint64_t m_start;
};

// The floor: one plain pass reading every weight value, two per load and with four independent
// sums, so that the memory, not the additions, sets the pace.
void BM_ReadPass(benchmark::State& state) {
    const SkinningScene& scene = SceneOf(state);
    const double* w = scene.weights.GetArray();
    const std::size_t n = static_cast<std::size_t>(scene.weights.GetCount());
    const AllocationsPerIteration allocations;
    for (auto _ : state) {
        __m128d s0 = _mm_setzero_pd(), s1 = s0, s2 = s0, s3 = s0;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            s0 = _mm_add_pd(s0, _mm_loadu_pd(w + i));
            s1 = _mm_add_pd(s1, _mm_loadu_pd(w + i + 2));
            s2 = _mm_add_pd(s2, _mm_loadu_pd(w + i + 4));
            s3 = _mm_add_pd(s3, _mm_loadu_pd(w + i + 6));
        }
        double sum = _mm_cvtsd_f64(_mm_add_pd(_mm_add_pd(s0, s1), _mm_add_pd(s2, s3)));
        for (; i < n; ++i) sum += w[i];
        benchmark::DoNotOptimize(sum);
    }
    allocations.Report(state);
    Report(state, scene);
}

// The blend alone, as an evaluation runs it: each deformer's dual quaternion, then every point.
void BM_Blend(benchmark::State& state) {
    const SkinningScene& scene = SceneOf(state);
    std::vector<vorlane::DualQuaternion> dq(static_cast<std::size_t>(scene.deformers));
    std::vector<XSI::MATH::CVector3> out(scene.points);
    vorlane::BlendWorkspace workspace;
    vorlane::BlendInputs in;
    in.dualQuats = dq.data();
    in.numDeformers = scene.deformers;
    in.columns = scene.columns.data();
    in.numColumns = scene.deformers;
    in.stride = scene.deformers;
    in.weights = scene.weights.GetArray();
    in.numWeights = static_cast<std::size_t>(scene.weights.GetCount());
    in.meshStatic = scene.meshStatic;
    in.meshCurrent = scene.meshCurrent;
    for (std::size_t k = 0; k < dq.size(); ++k)
        dq[k] = vorlane::DeformerDualQuaternion(scene.deformerStatic[k], scene.deformerCurrent[k]);
    vorlane::BlendPositions(in, scene.positions.data(), out.data(), scene.points, &workspace);  // warm the workspace
    const AllocationsPerIteration allocations;
    for (auto _ : state) {
        for (std::size_t k = 0; k < dq.size(); ++k)
            dq[k] = vorlane::DeformerDualQuaternion(scene.deformerStatic[k], scene.deformerCurrent[k]);
        const vorlane::BlendReport report = vorlane::BlendPositions(in, scene.positions.data(), out.data(), scene.points, &workspace);
        benchmark::DoNotOptimize(report);
        benchmark::ClobberMemory();
    }
    allocations.Report(state);
    Report(state, scene);
}

// One evaluation of the mesh's operator stack with only `vorlane` or only the envelope unmuted.
void EvaluateMesh(benchmark::State& state, bool vorlane) {
    const SkinningScene& scene = SceneOf(state);
    benchscene::RunOnly(scene, vorlane);
    simhost::Host& host = simhost::Host::Get();
    // The first evaluations bind the operator and create the arrays it keeps; then it settles.
    for (int warm = 0; warm < 2; ++warm) {
        if (!host.Evaluate(scene.mesh, 1.0).Succeeded()) {
            state.SkipWithError("the evaluation failed");
            return;
        }
    }
    const AllocationsPerIteration allocations;
    for (auto _ : state) {
        const XSI::CStatus status = host.Evaluate(scene.mesh, 1.0);
        benchmark::DoNotOptimize(status);
    }
    allocations.Report(state);
    Report(state, scene);
}

void BM_VorlaneOpEvaluate(benchmark::State& state) { EvaluateMesh(state, true); }
void BM_EnvelopeEvaluate(benchmark::State& state) { EvaluateMesh(state, false); }

void Sizes(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }

}  // namespace

// All four on one size before the next, so that each scene is built once and freed after.
#define VORLANE_SIZE(P, K)                                          \
    BENCHMARK(BM_ReadPass)->Args({P, K})->Apply(Sizes);             \
    BENCHMARK(BM_Blend)->Args({P, K})->Apply(Sizes);                \
    BENCHMARK(BM_VorlaneOpEvaluate)->Args({P, K})->Apply(Sizes);    \
    BENCHMARK(BM_EnvelopeEvaluate)->Args({P, K})->Apply(Sizes)

VORLANE_SIZE(100000, 4);
VORLANE_SIZE(100000, 16);
VORLANE_SIZE(100000, 64);
VORLANE_SIZE(100000, 128);
VORLANE_SIZE(1000000, 4);
VORLANE_SIZE(1000000, 16);
VORLANE_SIZE(1000000, 64);
VORLANE_SIZE(1000000, 128);
