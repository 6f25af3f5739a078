// A boot object in a test: the manager, the step under test and a marker step after it, driven by
// whole fixed steps on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include "FakeStep.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/boot/LoadingManager.h"
#include "game/resources/ResourcesTypes.h"

namespace gloop::testing_support {

struct BootStepsFixture : ::testing::Test {
  Engine engine;
  LogCapture log;
  LoadingManager* manager = nullptr;
  FakeStep* after = nullptr;

  void SetUp() override {
    Log::SetStderr(false);
    RegisterResourcesTypes(engine);
  }
  void TearDown() override { Log::SetStderr(true); }

  // The step goes on a "Boot" object between the manager and a later marker step (priority 1000).
  template <class Step>
  Step* Boot() {
    Scene& scene = engine.GetScene();
    scene.BeginBuild();
    GameObject& boot = scene.CreateObject("Boot");
    manager = boot.AddComponent<LoadingManager>();
    Step* step = boot.AddComponent<Step>();
    after = boot.AddComponent<FakeStep>();
    after->label = "after";
    after->priority = 1000;
    scene.EndBuild();
    return step;
  }
  void RunSeconds(double seconds) {
    auto frames = int(seconds / engine.Time().FixedDeltaTime() + 0.5);
    for (int i = 0; i < frames; ++i) engine.Frame(engine.Time().FixedDeltaTime());
  }
};

}  // namespace gloop::testing_support
