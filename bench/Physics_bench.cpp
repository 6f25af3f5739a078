/*
 * Fills a physics world with a seeded random level, then times two separate loads on it: the fixed
 * step with walking creatures, and large batches of raycasts. The generator's fixed seeds give the
 * same level and rays on each run, so results can be compared. The level owns the world together
 * with the ids and headings of its creatures; steering writes the velocities that the following
 * step uses, so it has to come first.
 */
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace {

using namespace gloop;

struct Lcg {
  // Unsigned arithmetic wraps at 2^32, which the generator relies on. Dropping the low 8 bits
  // leaves 24, which a float holds exactly, so Next stays below 1.
  uint32_t state = 2024;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// A level-sized scene: 800 static boxes (40 of them trigger zones) on a 200 x 200 m floor plan, and
// 200 creatures as bodies with ball colliders (20 of them trigger sensors) walking around it.
struct Level {
  PhysicsWorld world;
  std::vector<BodyId> bodies;
  // Runs parallel to bodies: entry i is the velocity wanted for body i, so both must grow
  // together.
  std::vector<glm::vec3> heading;

  Level() {
    Lcg rng;
    for (int i = 0; i < 800; ++i) {
      ColliderDef box;
      box.shape = ShapeType::Box;
      // Braces evaluate left to right, so the order of draws is fixed. One more draw anywhere here
      // changes everything placed after it.
      box.halfExtents = {rng.Range(0.5f, 3), rng.Range(0.5f, 2), rng.Range(0.5f, 3)};
      // The centre is raised by half the height, so each box stands on y 0.
      box.position = {rng.Range(-100, 100), box.halfExtents.y, rng.Range(-100, 100)};
      box.rotation = glm::angleAxis(rng.Range(0, 6.28f), glm::vec3(0, 1, 0));
      box.isStatic = true;
      box.isTrigger = i % 20 == 0;
      world.CreateCollider(box);
    }
    for (int i = 0; i < 200; ++i) {
      float angle = rng.Range(0, 6.28f), speed = rng.Range(2, 8);
      glm::vec3 velocity{std::cos(angle) * speed, 0, std::sin(angle) * speed};
      BodyId body = world.CreateBody({.position = {rng.Range(-95, 95), 1, rng.Range(-95, 95)}, .velocity = velocity});
      ColliderDef ball;
      ball.radius = rng.Range(0.3f, 0.8f);
      ball.isTrigger = i % 10 == 0;
      ball.body = body;
      world.CreateCollider(ball);
      bodies.push_back(body);
      heading.push_back(velocity);
    }
  }

  // What the creatures' steering would do each fixed step: keep walking, turn back at the edge.
  void Steer() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      glm::vec3 p = world.GetBodyPosition(bodies[i]);
      // The product is positive only while the creature walks outward. At x 101 with heading 3 it
      // flips to -3; on the next step it is still past 100, but the product is negative and it
      // keeps coming back.
      if (std::abs(p.x) > 100 && p.x * heading[i].x > 0) heading[i].x = -heading[i].x;
      if (std::abs(p.z) > 100 && p.z * heading[i].z > 0) heading[i].z = -heading[i].z;
      // Set on every step, so a creature resumes its heading whatever the last step did to its
      // velocity.
      world.SetBodyVelocity(bodies[i], heading[i]);
    }
  }
};

void BM_PhysicsStepThousandColliders(benchmark::State& state) {
  auto level = std::make_unique<Level>();
  // One simulated second passes untimed, which keeps the first steps of a newly filled world out
  // of the result.
  for (int i = 0; i < 50; ++i) {
    level->Steer();
    level->world.Step(0.02f);
  }
  size_t events = 0, contacts = 0;
  for (auto _ : state) {
    level->Steer();
    level->world.Step(0.02f);
    events += level->world.TriggerEvents().size();
    contacts += level->world.BodyContacts().size();
  }
  state.counters["triggerEvents/step"] = benchmark::Counter(double(events), benchmark::Counter::kAvgIterations);
  state.counters["contacts/step"] = benchmark::Counter(double(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepThousandColliders)->Unit(benchmark::kMicrosecond);

// 10,000 casts per iteration; the argument is the ray length in metres.
void BM_PhysicsTenThousandRaycasts(benchmark::State& state) {
  auto level = std::make_unique<Level>();
  level->world.Step(0.02f);
  Lcg rng{77};
  struct Ray {
    glm::vec3 origin, direction;
  };
  std::vector<Ray> rays(10000);
  // Rays are made beforehand, so the timed loop holds only casts and the hit count.
  for (Ray& r : rays) {
    float angle = rng.Range(0, 6.28f);
    r.origin = {rng.Range(-100, 100), 1, rng.Range(-100, 100)};
    r.direction = {std::cos(angle), rng.Range(-0.1f, 0.1f), std::sin(angle)};
  }
  float length = float(state.range(0));
  size_t hits = 0;
  for (auto _ : state) {
    for (const Ray& r : rays) hits += level->world.Raycast(r.origin, r.direction, length).has_value();
  }
  // The share of casts that hit: 25,000 hits in 10 iterations give 25,000 / 100,000 = 0.25.
  state.counters["hitRate"] = benchmark::Counter(double(hits) / (double(state.iterations()) * 10000.0));
}
BENCHMARK(BM_PhysicsTenThousandRaycasts)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
