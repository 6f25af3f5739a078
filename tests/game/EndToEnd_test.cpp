#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/allies/GetProductsToStation.h"
#include "game/camera/CameraCommand.h"
#include "game/ShippedGame.h"
#include "game/core/GameManager.h"
#include "game/enemies/AIController.h"
#include "game/player/SlimePlayerController.h"
#include "game/player/tentacles/PlayerTentacleController.h"
#include "game/player/tentacles/SlimeTentacleIK.h"
#include "game/resources/Cargo.h"
#include "game/settings/SettingsState.h"
#include "platform/desktop/SqliteKeyValueStore.h"
#include "services/EventLog.h"
#include "services/Haptics.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

constexpr double kStep = 0.02;
constexpr const char* kUpgradesOpen = "Canvas/Interface/UpgradeMenuPlayer/Open";
constexpr const char* kUpgradesClose = "Canvas/Interface/UpgradeMenuPlayer/Window/Close";
constexpr const char* kBuyButton = "Canvas/Interface/UpgradeMenuPlayer/Window/List/Content/Card DamageUp/Buy";

// The shipped game scene on a fresh save, past the tutorial (its own test plays the first start).
class EndToEndTest : public testing_support::ShippedGameTest {
 protected:
  void BeforeScene() override { PastTheTutorial(); }
  // The game closed and started again on the same data folder.
  void Restart() {
    Quit();
    Boot();
    engine->RunFor(1.0);
  }

  // Physics steps of 0.02 s with the joystick pointed by `steer` before each, until `done` holds;
  // false when `limitSeconds` of game time pass first.
  bool Drive(const std::function<glm::vec2()>& steer, const std::function<bool()>& done, double limitSeconds) {
    for (double t = 0; t < limitSeconds; t += kStep) {
      engine->GetInput().SetJoystick(steer());
      engine->Frame(kStep);
      if (done()) {
        engine->GetInput().SetJoystick({0, 0});
        return true;
      }
    }
    engine->GetInput().SetJoystick({0, 0});
    return false;
  }
  // Full stick towards a point on the floor; the joystick's vertical axis walks along the world's z.
  glm::vec2 Towards(glm::vec3 target) {
    glm::vec3 d = target - Slime().Position();
    glm::vec2 flat(d.x, d.z);
    return glm::length(flat) < 1e-3f ? glm::vec2(0) : glm::normalize(flat);
  }
  bool Near(glm::vec3 target, float distance) {
    glm::vec3 d = target - Slime().Position();
    return glm::length(glm::vec2(d.x, d.z)) < distance;
  }
  // Follows the scientist a tentacle is after, so it stays within reach, else the nearest one.
  glm::vec2 Hunt() {
    for (SlimeTentacleIK* tentacle : engine->GetScene().FindComponent<PlayerTentacleController>()->Tentacles())
      if (AIController* prey = tentacle->Target()) return Towards(prey->transform().Position());
    return Towards(NearestPrey());
  }
  // The nearest scientist still up, or the lab's middle when none is.
  glm::vec3 NearestPrey() {
    glm::vec3 best(0, 0, 22);
    float bestDistance = 1e9f;
    for (AIController* ai : engine->GetScene().FindComponents<AIController>()) {
      float d = glm::distance(ai->transform().Position(), Slime().Position());
      if (d < bestDistance) bestDistance = d, best = ai->transform().Position();
    }
    return best;
  }

  SlimePlayerController& Slime() { return *engine->GetScene().FindComponent<SlimePlayerController>(true); }
  Json State() { return DumpGameState(*engine); }
  uint64_t CargoBrains() { return State()["cargo"]["Brain"].get<uint64_t>(); }
  uint64_t InventoryBrains() { return State()["inventory"]["Brain"].get<uint64_t>(); }

  LogCapture log;
};

TEST_F(EndToEndTest, AFreshSaveEatsInTheLabUnloadsAtTheStationAndBuysAnUpgrade) {
  engine->RunFor(1.0);  // the map loader puts the slime on its room's spawn point one second in
  Json start = State();
  EXPECT_EQ(start["world"]["currentRoom"], 1);
  EXPECT_EQ(start["cargo"]["Brain"], 0);
  EXPECT_EQ(start["inventory"]["Brain"], 0);
  EXPECT_EQ(start["upgrades"]["DamageUp"], 0);
  EXPECT_EQ(start["properties"]["Damage"], 10.0);
  // The upgrade window shows the bite card, but there is nothing to pay with yet.
  ASSERT_TRUE(PressByPath(engine->GetScene(), kUpgradesOpen));
  engine->RunFor(1.0);
  ASSERT_NE(engine->GetScene().Find(kBuyButton), nullptr);
  ASSERT_FALSE(PressByPath(engine->GetScene(), kBuyButton)) << "nothing to pay with yet";
  ASSERT_TRUE(PressByPath(engine->GetScene(), kUpgradesClose));
  engine->RunFor(1.0);

  // Through the open level door into the lab.
  const glm::vec3 doorSouth(0, 0, 7), doorNorth(0, 0, 13);
  ASSERT_TRUE(Drive([&] { return Towards(doorSouth); }, [&] { return Near(doorSouth, 0.5f); }, 10.0));
  ASSERT_TRUE(Drive([&] { return Towards(doorNorth); }, [&] { return Near(doorNorth, 0.5f); }, 10.0));
  ASSERT_TRUE(Drive([&] { return glm::vec2(0, 1); }, [&] { return State()["world"]["currentRoom"] == 2; }, 5.0));

  // Chase the scientists until the tentacles have brought two of them home: the price of the first
  // bite upgrade.
  ASSERT_TRUE(Drive([&] { return Hunt(); }, [&] { return CargoBrains() >= 2; }, 60.0))
      << "cargo " << State()["cargo"].dump();
  // Those kills are the first level: its camera show visits the door it opens, then hands the slime back.
  auto* show = engine->GetScene().FindComponent<CameraCommand>();
  ASSERT_TRUE(Drive([] { return glm::vec2(0); }, [&] { return !show->IsShowing(); }, 30.0));
  Json fed = State();
  EXPECT_GT(fed["cargoLoad"].get<double>(), 0.0) << "what was eaten weighs on the cargo";
  EXPECT_EQ(fed["inventory"]["Brain"], 0) << "nothing reaches the inventory before the station";
  EXPECT_EQ(fed["slime"]["alive"], true);

  // Back through the door to the station.
  const glm::vec3 station(5, 0, -5);
  ASSERT_TRUE(Drive([&] { return Towards(doorNorth); }, [&] { return Near(doorNorth, 0.5f); }, 15.0));
  ASSERT_TRUE(Drive([&] { return Towards(doorSouth); }, [&] { return Near(doorSouth, 0.5f); }, 10.0));
  uint64_t carried = CargoBrains();
  ASSERT_TRUE(Drive([&] { return Towards(station); }, [&] { return InventoryBrains() > 0; }, 15.0));
  engine->RunFor(0.5);
  Json unloaded = State();
  EXPECT_EQ(unloaded["world"]["currentRoom"], 1);
  EXPECT_EQ(unloaded["cargo"]["Brain"], 0);
  EXPECT_EQ(unloaded["cargoLoad"], 0);
  EXPECT_EQ(unloaded["inventory"]["Brain"], carried) << "the whole cargo goes in";

  // The upgrade window's card for the bite upgrade takes the price and raises the damage.
  ASSERT_TRUE(PressByPath(engine->GetScene(), kUpgradesOpen));
  engine->RunFor(1.0);
  ASSERT_TRUE(PressByPath(engine->GetScene(), kBuyButton));
  engine->Frame(kStep);
  Json bought = State();
  EXPECT_EQ(bought["upgrades"]["DamageUp"], 1);
  EXPECT_GT(bought["properties"]["Damage"].get<double>(), 10.0);
  EXPECT_EQ(bought["inventory"]["Brain"], carried - 2);

  for (const LogLine& line : log.Lines())
    if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

// The station as the shipped scene wires it: its haptic pulses follow the vibration switch, and the
// first delivery ever is told to analytics once per install, across restarts.
TEST_F(EndToEndTest, StationDeliveriesPulseWhileVibrationIsOnAndReportTheFirstHandOverOnce) {
  auto deliver = [&](bool vibration) {
    engine->Service<SettingsState>()._vibrationEnable = vibration;
    size_t before = engine->Service<OutsideServices>().GetHaptics().PlayedCount();
    EXPECT_TRUE(GameManager::Registry(*engine).PlayerCargo->AddValueToCargo(
        std::vector<Transaction>{{CurrencyType::Brain, 2}, {CurrencyType::TestTube, 1}}, 1, 0, 0, 0));
    auto* station = engine->GetScene().FindComponent<GetProductsToStation>();
    EXPECT_NE(station, nullptr);
    if (!station) return size_t{0};
    // From outside its trigger into it: the slime may start the run inside it.
    Slime().Body()->transform().SetPosition(station->transform().Position() + glm::vec3(0, 0, 12));
    engine->RunFor(0.1);
    Slime().Body()->transform().SetPosition(station->transform().Position());
    engine->RunFor(0.1);
    EXPECT_EQ(State()["cargoLoad"], 0) << "unloaded";
    return engine->Service<OutsideServices>().GetHaptics().PlayedCount() - before;
  };
  auto firstHandOvers = [&] {
    int n = 0;
    for (const auto& line : EventLog::ReadFile(folder.Path() + "/Analytics.jsonl"))
      n += line["name"] == "first_send_currencies";
    return n;
  };
  engine->RunFor(1.0);
  EXPECT_EQ(deliver(true), 20u) << "ten pulses for each of the two resources";
  EXPECT_EQ(deliver(false), 0u);
  EXPECT_EQ(firstHandOvers(), 1);
  Restart();
  EXPECT_EQ(deliver(true), 20u);
  EXPECT_EQ(firstHandOvers(), 1) << "once per install, not once per run";
}

}  // namespace
}  // namespace gloop
