#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace {

using namespace gloop;

// A typical small behaviour: moves its object a little every fixed step.
class Drifter : public Component {
  GLOOP_COMPONENT(Drifter)
 public:
  void FixedUpdate() override {
    glm::vec3 p = transform().LocalPosition();
    p.x += 0.01f * engine().Time().DeltaTime();
    transform().SetLocalPosition(p);
  }
};

// One frame of 0.02 s (exactly one fixed step) with 1,000 objects each running a component.
void BM_FixedStepThousandObjects(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.GetScene().CreateObject("Drifter").AddComponent<Drifter>();
  engine.Frame(0.02);
  for (auto _ : state) engine.Frame(0.02);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FixedStepThousandObjects)->Arg(1000)->Arg(4000);

}  // namespace
