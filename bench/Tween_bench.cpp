#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A busy scene's worth of running float tweens (endless yoyos, so none finishes mid-run): the
// per-frame cost of the value-animation step.
void BM_TweenUpdateTenThousandFloats(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  gloop::TweenManager manager(1);
  std::vector<float> values(static_cast<size_t>(count), 0.0f);
  for (int i = 0; i < count; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    manager.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * static_cast<float>(i % 500))
        .SetEase(gloop::Ease::InOutSine)
        .SetLoops(-1, gloop::LoopType::Yoyo);
  }
  for (auto _ : state) {
    manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdateTenThousandFloats)->Arg(10000);

}  // namespace
