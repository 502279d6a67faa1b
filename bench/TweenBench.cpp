/*
 * Times one update of a tweener full of endless tweens, half of them moving floats and half moving
 * vectors. The tweens write through pointers into two arrays, which are therefore sized before the
 * first tween is made and must not grow afterwards. The result is also given as tweens processed
 * per second.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Tween.h"

namespace {

// One frame of N endless tweens, the shape of a busy screen (spinners, pulses, moves).
void BM_TweenerUpdateRunningTweens(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    qm::Tweener tw;
    auto token = std::make_shared<int>(0);
    std::vector<float> floats(count);
    std::vector<qm::Vec3> vectors(count);
    // For 1000 tweens the durations run from 0.5 to 1.499, so their loop ends are spread over many
    // frames.
    for (size_t i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            float* f = &floats[i];
            tw.Float(
                  token, [f] { return *f; }, [f](float v) { *f = v; }, 180, 0.5f + 0.001f * i)
                .SetEase(qm::Ease::Linear)
                .SetLoops(-1, qm::LoopType::Incremental);
        } else {
            qm::Vec3* v = &vectors[i];
            tw.Vector(
                  token, [v] { return *v; }, [v](qm::Vec3 x) { *v = x; }, {1, 2, 0}, 0.5f + 0.001f * i)
                .SetEase(qm::Ease::OutBack)
                .SetLoops(-1, qm::LoopType::Yoyo);
        }
    }
    for (auto _ : state) {
        tw.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(floats.data());
        benchmark::DoNotOptimize(vectors.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(count));
}
BENCHMARK(BM_TweenerUpdateRunningTweens)->Arg(1000);

}  // namespace
