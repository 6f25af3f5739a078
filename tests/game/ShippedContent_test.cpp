#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/ShippedGame.h"
#include "game/core/GameManager.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/PropertyChild.h"
#include "game/resources/InventoryData.h"

namespace gloop {
namespace {

class ShippedContentTest : public testing_support::ShippedGameTest {
 protected:
  Scene& scene() { return engine->GetScene(); }
  PropertyChild& Line(const std::string& id) {
    auto* line = engine->Assets().Get<PropertyChild>("Player/" + id);
    EXPECT_NE(line, nullptr) << id;
    return *line;
  }
  float Value(const std::string& property) { return engine->Assets().Get<PlayerProperty>("Player/" + property)->PropertyValue; }
  void Restart() {
    Quit();
    Boot();
  }
};

TEST_F(ShippedContentTest, AFreshRunStoresTheKeysAndTheQuestFileOfEverySubsystemPlaced) {
  engine->RunFor(3.0);
  for (const char* key : {"QuestsInit", "SecondEnterGame", "MusicValue", "SoundValue", "vibrationSaveData", "FPSSaveData",
                          "LocaleKey", "ExitTime", "passs", "CritChanceUp", "ExpBoost", "BlackDamage", "TentaclesUp"})
    EXPECT_TRUE(store->HasKey(key)) << key;
  EXPECT_EQ(store->GetInt("vibrationSaveData", -1), 0) << "vibration starts off";
  EXPECT_EQ(store->GetInt("FPSSaveData", -1), 0) << "the high frame rate first";
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/SaveData/Quest"));
}

// The slime starts its own statistics; the enemies' loot and experience bonuses and the tentacles'
// crit chance have no owner of their own, and their bought levels must survive a restart too.
TEST_F(ShippedContentTest, BoughtLevelsOfEveryStatisticSurviveARestart) {
  engine->RunFor(1.0);
  struct Case {
    const char* line;
    int levels;
    const char* property;
    float value;
  };
  const std::vector<Case> cases = {{"ExpBoost", 2, "ExpMultiplier", 20.0f},
                                   {"CritChanceUp", 1, "CritChance", 2.0f},
                                   {"RewardUp", 1, "RewardMultiplierUpgrade", 100.0f},
                                   {"TentaclesUp", 1, "TentaclesAmount", 3.0f}};
  for (const Case& c : cases)
    for (int i = 0; i < c.levels; ++i) Line(c.line).Upgrade(*engine);
  Restart();
  engine->RunFor(1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Line(c.line).GetLevel(), c.levels);
    EXPECT_FLOAT_EQ(Value(c.property), c.value);
  }
}

TEST_F(ShippedContentTest, TheTestTubeDripFillsOnItsOwnAndPaysOutOnCollect) {
  engine->RunFor(1.0);
  EXPECT_EQ(store->GetInt("passs", -1), 1) << "the first tube comes at once";
  engine->RunFor(31.0);  // the once-a-second check sees the half minute a second late at worst
  EXPECT_EQ(store->GetInt("passs", -1), 2);
  InventoryData& inventory = *GameManager::Registry(*engine).PlayerInventoryData;
  uint64_t before = inventory.GetValue(CurrencyType::TestTube);
  ASSERT_TRUE(PressByPath(scene(), "Canvas/TimedIncome/Collect"));
  engine->RunFor(0.1);
  EXPECT_EQ(inventory.GetValue(CurrencyType::TestTube), before + 2);
  EXPECT_EQ(store->GetInt("passs", -1), 0);
}

TEST_F(ShippedContentTest, ASideEventParcelAppearsAtTheDrawAndLeavesAgain) {
  engine->RunFor(1.0);
  GameObject* events = scene().Find("SideEvents");
  ASSERT_NE(events, nullptr);
  auto shown = [&] {
    int n = 0;
    for (GameObject* parcel : events->Children()) n += parcel->ActiveSelf() ? 1 : 0;
    return n;
  };
  engine->RunFor(88.0);
  EXPECT_EQ(shown(), 0);
  engine->RunFor(2.0);
  EXPECT_EQ(shown(), 1);
  engine->RunFor(31.0);
  EXPECT_EQ(shown(), 0) << "gone after its half minute";
}

}  // namespace
}  // namespace gloop
