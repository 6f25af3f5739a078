// A run with the game's screen templates and a canvas, for tests that press buttons by path and read
// what the screen shows.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/localization/Localizer.h"
#include "engine/localization/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CoreTypes.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/ProgressionFixture.h"
#include "game/progression/ProgressionTypes.h"
#include "game/resources/InventoryData.h"
#include "game/resources/ResourcesTypes.h"
#include "game/ui/UiTypes.h"

namespace gloop::testing {

// The base constructor finishes before a derived test's own, so derived constructors can add
// assets and objects under the canvas straight away.
class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() {
    Log::SetStderr(false);
    RegisterCoreTypes(engine);
    RegisterResourcesTypes(engine);
    RegisterProgressionTypes(engine);
    RegisterUiTypes(engine);  // the cards' buy buttons carry the interface's punch
    // An absolute root taken from the build's source path, so templates load whatever directory
    // the tests run in.
    engine.Templates().SetRoot(GLOOP_SOURCE_DIR "/data/templates");
    StringTable upgrades;
    upgrades.name = "Upgrades";
    upgrades.entries["Name"][kEnglishLocaleIndex] = "Damage";
    // The placeholders take the current and the next value, which lets tests read both numbers
    // from one text.
    upgrades.entries["Description"][kEnglishLocaleIndex] = "Bite {0} -> {1}";
    upgrades.entries["EvoDescription"][kEnglishLocaleIndex] = "Next bite {0}";
    engine.Localization().AddTable(std::move(upgrades));
    canvas = &scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  ~ScreenTest() override { Log::SetStderr(true); }

  static void Describe(PropertyChild& line) {
    line.LocalizedName = {.table = "Upgrades", .entry = "Name", .arguments = {}};
    line.LocalizedDescription = {.table = "Upgrades", .entry = "Description", .arguments = {}};
  }
  // Adds through the player's inventory, so screens that listen to it react as they would in play.
  void Give(CurrencyType type, uint64_t amount) {
    Transaction t{type, amount};
    PlayerInventory(engine).Add({&t, 1});
  }
  uint64_t Has(CurrencyType type) { return PlayerInventory(engine).GetValue(type); }

  // Switched-off objects are found too, which Shown relies on. A wrong path throws with its name
  // instead of handing back null.
  GameObject& At(const std::string& path) {
    GameObject* object = scene.Find(path);
    if (!object) throw std::runtime_error("nothing at " + path);
    return *object;
  }
  std::string TextAt(const std::string& path) {
    Text* text = At(path).GetComponent<Text>();
    // A missing Text yields a message instead of a crash, so the failed comparison names the path.
    return text ? text->GetText() : "<no text at " + path + ">";
  }
  glm::vec4 ColorAt(const std::string& path) { return At(path).GetComponent<Image>()->Color(); }
  // False as well when a parent is switched off, not just the object itself.
  bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
  bool Press(const std::string& path) { return PressByPath(scene, path); }
  // One frame: zero-length delays complete, queued objects go.
  void Frame() { engine.Frame(1.0 / 60.0); }

  Engine engine;
  // A reference into the engine, so it must stay declared after it.
  Scene& scene = engine.GetScene();
  GameObject* canvas = nullptr;
};

}  // namespace gloop::testing
