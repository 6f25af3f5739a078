// A run with every game type registered and a canvas to build small HUD pieces on from JSON.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"

namespace gloop::testing {

// The helpers throw when a document, object or component is missing, because they return
// references and ASSERT macros need a void function. GoogleTest reports the exception as a failure
// of the running test.
class UiTest : public ::testing::Test {
 protected:
  // Types are registered here, ahead of any Build, because the documents name their components by
  // type string.
  UiTest() {
    Log::SetStderr(false);
    RegisterGameTypes(engine);
    canvas = &scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // The stderr switch is static, so it outlives this fixture and is turned back on for the tests
  // that follow.
  ~UiTest() override { Log::SetStderr(true); }

  // The document hangs under the canvas, so lookups for it start with "Canvas/". One frame has
  // already run when the reference is returned.
  GameObject& Build(const char* json) {
    GameObject* built = InstantiateDocument(engine, Json::parse(json), canvas, "test");
    if (!built) throw std::runtime_error("could not build");
    Frame();
    return *built;
  }
  GameObject& At(const std::string& path) {
    GameObject* object = scene.Find(path);
    if (!object) throw std::runtime_error("nothing at " + path);
    return *object;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* component = At(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no component at " + path);
    return *component;
  }
  std::string TextAt(const std::string& path) { return Get<Text>(path).GetText(); }
  InventoryData& Inventory() { return *GameManager::Registry(engine).PlayerInventoryData; }
  Cargo& PlayerCargo() { return *GameManager::Registry(engine).PlayerCargo; }
  void Give(CurrencyType type, uint64_t amount) {
    Transaction t{type, amount};
    Inventory().Add({&t, 1});
  }
  void Frame() { engine.Frame(1.0 / 60.0); }

  // Must stay declared before scene, whose initializer calls engine.GetScene(): members are
  // constructed in declaration order.
  Engine engine;
  Scene& scene = engine.GetScene();
  GameObject* canvas = nullptr;
};

}  // namespace gloop::testing
