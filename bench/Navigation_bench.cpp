#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavQuery.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// A 100 m square hall cut into 200 x 200 cells of 0.5 m. Nineteen cross walls leave a gap at
// alternate ends, so the way from one corner to the other snakes the full width again and again;
// short stubs off the walls, placed by a fixed seed, make dead ends for the search to explore.
gloop::NavBuildDef Maze() {
  gloop::NavBuildDef def;
  def.floors = {{{0, 0}, {100, 100}, 0.0f}};
  uint32_t seed = 12345;
  auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int row = 1; row < 20; ++row) {
    float z = 5.0f * row;
    bool gapAtLeft = row % 2 == 0;
    float x0 = gapAtLeft ? 3.0f : 0.0f, x1 = gapAtLeft ? 100.0f : 97.0f;
    def.obstacles.push_back({.center = {(x0 + x1) * 0.5f, 0, z}, .halfExtents = {(x1 - x0) * 0.5f, 0.15f}});
    for (int stub = 0; stub < 6; ++stub) {
      float x = 8.0f + float(next() % 8400) / 100.0f;
      def.obstacles.push_back({.center = {x, 0, z + 1.5f}, .halfExtents = {0.15f, 1.5f}});
    }
  }
  return def;
}

void BM_NavPathMazeCornerToCorner(benchmark::State& state) {
  gloop::NavGrid grid(Maze());
  gloop::NavQuery query(grid);
  gloop::NavPath path;
  for (auto _ : state) {
    query.FindPath({0.5f, 0, 0.5f}, {99.5f, 0, 99.5f}, path);
    benchmark::DoNotOptimize(path.points.data());
  }
  if (!path.Found()) state.SkipWithError("maze has no way through");
  state.counters["corners"] = double(path.points.size());
  state.counters["metres"] = path.Length();
  state.counters["expanded"] = double(query.LastExpanded());
}
BENCHMARK(BM_NavPathMazeCornerToCorner)->Unit(benchmark::kMicrosecond);

// What a level load pays to turn floors and walls into cells.
void BM_NavGridBuildMaze(benchmark::State& state) {
  const gloop::NavBuildDef def = Maze();
  for (auto _ : state) {
    gloop::NavGrid grid(def);
    benchmark::DoNotOptimize(grid.WalkableCount());
  }
}
BENCHMARK(BM_NavGridBuildMaze)->Unit(benchmark::kMicrosecond);

}  // namespace
