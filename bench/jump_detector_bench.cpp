// The cost per frame of watching a run for jumping points. BM_JumpDetectorAdd/POINTS/KIND feeds
// frames of points that, against an extent of about 1: 0, move erratically by 1e-4 (few steps
// pass the distance floor); 1, circle steadily by 0.08 a frame (every step passes it, and its
// neighbours let it go); 2, move erratically by up to 1 (every point's medians are worked out).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "rig/jump_detector.h"

namespace {

void BM_JumpDetectorAdd(benchmark::State& state) {
    const std::size_t points = static_cast<std::size_t>(state.range(0));
    const long kind = state.range(1);
    std::vector<std::vector<vorlane::Vec3>> frames(16, std::vector<vorlane::Vec3>(points));
    for (std::size_t f = 0; f < frames.size(); ++f)
        for (std::size_t i = 0; i < points; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(points);
            const double erratic = std::sin(0.3 * static_cast<double>(f * f));
            const double turn = 2 * M_PI * static_cast<double>(f) / static_cast<double>(frames.size());
            if (kind == 1) frames[f][i] = {t + 0.2 * std::cos(turn), t + 0.2 * std::sin(turn), 0.0};
            else frames[f][i] = {t + (kind == 0 ? 1e-4 : 1.0) * erratic, t, 0.0};
        }
    vorlane::JumpDetector detector;
    int frame = 0;
    for (auto _ : state) {
        detector.Add(frame, frames[static_cast<std::size_t>(frame) % frames.size()]);
        ++frame;
    }
    benchmark::DoNotOptimize(detector.Finish());
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_JumpDetectorAdd)->Args({10000, 0})->Args({100000, 0})->Args({100000, 1})->Args({100000, 2})->Unit(benchmark::kMillisecond);

}  // namespace
