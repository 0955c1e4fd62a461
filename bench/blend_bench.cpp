// Throughput of the skinning blend on an envelope-like weight table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/blend_positions.h"
#include "core/deformer_dual_quaternion.h"

namespace {

// Times vorlane::BlendPositions on random rigid motions, with all inputs made before the timed
// loop. The BlendInputs point into local vectors, which must stay alive and unresized while the
// loop runs. Each iteration blends a fresh copy of the same source points in place.
XSI::MATH::CMatrix4 RandomRigid(std::mt19937& rng) {
    std::normal_distribution<double> gauss;
    XSI::MATH::CQuaternion q(gauss(rng), gauss(rng), gauss(rng), gauss(rng));
    XSI::MATH::CTransformation t;
    t.SetRotationFromQuaternion(q);
    t.SetTranslationFromValues(gauss(rng), gauss(rng), gauss(rng));
    return t.GetMatrix4();
}

// Args: points, deformers. Every point weighs on 4 deformers (25 % each); the rest of its
// stride-wide row is 0, as an envelope stores it.
void BM_BlendPositions(benchmark::State& state) {
    const auto points = static_cast<std::size_t>(state.range(0));
    const auto n = static_cast<std::int32_t>(state.range(1));
    std::mt19937 rng(1);

    std::vector<vorlane::DualQuaternion> dq;
    std::vector<std::int32_t> columns;
    for (std::int32_t k = 0; k < n; ++k) {
        dq.push_back(vorlane::DeformerDualQuaternion(RandomRigid(rng), RandomRigid(rng)));
        // With n = 4, deformers 0 to 3 read columns 3, 2, 1, 0.
        columns.push_back(n - 1 - k);  // a non-trivial deformer map
    }
    std::vector<double> weights(points * static_cast<std::size_t>(n), 0.0);
    std::uniform_int_distribution<std::int32_t> pick(0, n - 1);
    for (std::size_t i = 0; i < points; ++i) {
        const std::int32_t first = pick(rng);
        // Steps a quarter of the row at a time and wraps: n = 16 and first = 14 fill columns 14,
        // 2, 6 and 10. The four are distinct only for n >= 4; with n = 2 they would fall on two
        // columns and the row would sum to 50.
        for (std::int32_t j = 0; j < 4; ++j) weights[i * n + (first + j * n / 4) % n] = 25.0;
    }
    std::vector<XSI::MATH::CVector3> source(points);
    std::uniform_real_distribution<double> coord(-1, 1);
    for (auto& p : source) p.Set(coord(rng), coord(rng), coord(rng));

    vorlane::BlendInputs in;
    in.dualQuats = dq.data();
    in.numDeformers = n;
    in.columns = columns.data();
    in.numColumns = n;
    in.stride = n;
    in.weights = weights.data();
    in.numWeights = weights.size();
    in.meshStatic = RandomRigid(rng);
    in.meshCurrent = RandomRigid(rng);

    std::vector<XSI::MATH::CVector3> positions;
    for (auto _ : state) {
        // The blend overwrites its input, so without this reset each iteration would start from
        // points already moved. The copy is kept out of the measured time.
        state.PauseTiming();
        positions = source;
        state.ResumeTiming();
        const vorlane::BlendReport report = vorlane::BlendPositions(in, positions.data(), positions.size());
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    // The rate counter multiplies by the iterations and divides by the elapsed time: 100000 points
    // at 10 ms an iteration show as 10 million points/s.
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_BlendPositions)->Args({100000, 4})->Args({100000, 16})->Args({100000, 64})->Unit(benchmark::kMillisecond);
