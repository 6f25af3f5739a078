#include "engine/Event.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Raising walks a snapshot of the subscribers; this is the price of that safety per raise.
void BM_EventRaiseTenSubscribers(benchmark::State& state) {
  gloop::Event<int> e;
  int sum = 0;
  std::vector<gloop::Connection> connections;
  for (int i = 0; i < 10; ++i) connections.push_back(e.Subscribe([&](int v) { sum += v; }));
  for (auto _ : state) e.Raise(1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaiseTenSubscribers);

}  // namespace
