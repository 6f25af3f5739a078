/*
 * Checks what follows an enemy's death or a change to its health: loot, experience, the haptic
 * pulse, kill events, the return to the spawner and the health bars. Tests make an enemy, fire its
 * death event through Eat, then read the stores, the fake spawner and the counters filled by the
 * subscriptions. Whoever ate the enemy decides where the catch goes: the cargo for the slime, the
 * inventory for an ally. The catch is paid only if the modifier has its own `ZoneSpawner`, which
 * ZoneEnemy sets and MakeEnemy doesn't.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/KeyValueStore.h"
#include "engine/SceneBuilder.h"
#include "game/core/GameManager.h"
#include "game/enemies/AIResourcesController.h"
#include "game/enemies/EntityHealModefire_ZoneEntityModifier.h"
#include "game/enemies/IEnemyPanels.h"
#include "game/enemies/EnemyFixture.h"
#include "game/persistence/SavedKeys.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/ProgressionFixture.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"
#include "services/Haptics.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

using testing_support::EnemyFixture;
using testing_support::KindDef;

// Records the last value and text it was given. The starting -1 is no possible health reading, so
// it proves that the bar was never refreshed.
class Bar : public Component, public IDrawPanelOnEnemy {
  GLOOP_COMPONENT(Bar)
 public:
  void Initialize(GameObject&, const std::vector<Transaction>&) override {}
  void SetHealthBarMax(float) override {}
  void SetHealthBarValue(float v) override { value = v; }
  void SetHealthText(const std::string& t) override { text = t; }
  float value = -1.0f;
  std::string text;
};

class ZoneEntityModifierTest : public EnemyFixture {
 protected:
  ZoneEntityModifierTest() : registry(GameManager::Registry(engine)) {
    // The limit is a callback reading `maxLoad`, so a test can change the field after construction
    // and the cargo follows.
    registry.PlayerCargo->SetMaxLoadSource([this] { return maxLoad; });
    PlayerProperty& levels = testing::AddProperty(engine, "PlayerLevel", 0.0f);
    PropertyChild& line = testing::AddLine(engine, levels, "LevelUpgrade");
    // Far above the 26 experience that a test here collects at most, so the totals can be compared
    // directly.
    testing::SetCost(line, 1000.0f);
    experience().LevelData = &line;
    // The level is stored, and the level line assigned, before Init runs.
    engine.Store().SetInt(PlayerExperience::LEVEL_INFO, 1);
    experience().Init();

    connections.push_back(EntityHealModefire_ZoneEntityModifier::EnemyGlobalDie(engine).Subscribe(
        [this](std::string key) { kills.push_back(key); }));
    connections.push_back(EntityHealModefire_ZoneEntityModifier::FirstEnemyKillForTutorial(engine).Subscribe(
        [this] { ++tutorialKills; }));

    AddTemplate("Enemies/Scientist");
    kind = &AddKind({.key = "Scientist", .expGain = 10.0f, .weight = 3.0f, .transactions = {{CurrencyType::Brain, 2}}});
  }

  PlayerExperience& experience() { return ExperienceSystem(engine); }

  // MakeEnemy has to come first, as it creates `fakeSpawner`, whose id is read here. The
  // modifier's `ZoneSpawner` is a separate reference from the controller's `spawner`, though both
  // point to the same object.
  AIController& ZoneEnemy() {
    AIController& ai = MakeEnemy(*kind);
    auto* modifier = ai.gameObject().GetComponent<EntityHealModefire_ZoneEntityModifier>();
    modifier->ZoneSpawner = Ref<IEnemySpawner>(&scene, fakeSpawner->Id(), fakeSpawner);
    return ai;
  }
  // Fires the death event directly without lowering the health, so one enemy can be eaten several
  // times in a test, even after it was handed back and switched off.
  static void Eat(AIController& ai, bool byPlayer) { ai.Health()->EventSystem()->triggerOnDeath(byPlayer); }

  GameRegistry& registry;
  float maxLoad = 10.0f;
  EnemySO* kind = nullptr;
  size_t Pulses() { return engine.Service<OutsideServices>().GetHaptics().PlayedCount(); }
  int tutorialKills = 0;
  std::vector<std::string> kills;
  // Declared last and so destroyed first, before the `kills` and `tutorialKills` that the
  // subscribed callbacks write to.
  std::vector<Connection> connections;
};

// The load of 3 is the kind's weight, not the number of items, which is 2.
TEST_F(ZoneEntityModifierTest, EatenByTheSlimeTheCatchGoesToTheCargoAndTheEnemyBackToItsZone) {
  AIController& ai = ZoneEnemy();
  GameObject& panel = scene.CreateObject("InfoPanel");
  auto* bar = panel.AddComponent<Bar>();
  ai.InfoPanel = Ref<IDrawPanelOnEnemy>(&scene, bar->Id(), bar);
  Eat(ai, true);
  EXPECT_EQ(registry.PlayerCargo->GetValue(CurrencyType::Brain), 2u);
  EXPECT_EQ(registry.PlayerCargo->Capacity(), 3);
  EXPECT_EQ(registry.PlayerInventoryData->GetValue(CurrencyType::Brain), 0u);
  EXPECT_EQ(experience().CurrentExperience(), 10u);
  EXPECT_EQ(Pulses(), 1u);
  EXPECT_EQ(kills, (std::vector<std::string>{"Scientist"}));
  EXPECT_EQ(fakeSpawner->handedBack, (std::vector<AIController*>{&ai}));
  EXPECT_FALSE(ai.gameObject().ActiveSelf());
  EXPECT_FALSE(panel.ActiveSelf()) << "the info panel is hidden";
}

TEST_F(ZoneEntityModifierTest, EatenByAnAllyTheCatchGoesToTheInventoryWithoutPulseOrTutorial) {
  AIController& ai = ZoneEnemy();
  Eat(ai, false);
  EXPECT_EQ(registry.PlayerInventoryData->GetValue(CurrencyType::Brain), 2u);
  EXPECT_EQ(registry.PlayerCargo->GetValue(CurrencyType::Brain), 0u);
  EXPECT_EQ(registry.PlayerCargo->Capacity(), 0);
  EXPECT_EQ(Pulses(), 0u);
  EXPECT_EQ(tutorialKills, 0);
  EXPECT_EQ(experience().CurrentExperience(), 10u);
  EXPECT_EQ(kills, (std::vector<std::string>{"Scientist"}));
  EXPECT_EQ(fakeSpawner->handedBack.size(), 1u);
}

// Experience is 10 × 1.25 = 12.5, rounded to 12, then 10 × 1.35 = 13.5, rounded to 14, for a total
// of 26. Rounding halves up would give 13 and 14. The bonus is changed between the two deaths, so
// it must be read at each one.
TEST_F(ZoneEntityModifierTest, TheCatchPaysTheRewardMultipliersAndExperienceRoundsHalvesToEven) {
  AIController& ai = ZoneEnemy();
  PlayerProperty& upgrade = testing::AddProperty(engine, "RewardUp", 50.0f);
  PlayerProperty& expBonus = testing::AddProperty(engine, "ExpBonus", 25.0f);
  ai.RewardMultiplierUpgrade.asset = &upgrade;
  ai.ExpMultiplier.asset = &expBonus;
  Eat(ai, true);
  EXPECT_EQ(registry.PlayerCargo->GetValue(CurrencyType::Brain), 4u);
  EXPECT_EQ(experience().CurrentExperience(), 12u) << "12.5 rounds to 12";
  expBonus.PropertyValue = 35.0f;
  Eat(ai, false);
  EXPECT_EQ(registry.PlayerInventoryData->GetValue(CurrencyType::Brain), 4u);
  EXPECT_EQ(experience().CurrentExperience(), 26u) << "13.5 rounds to 14";
}

TEST_F(ZoneEntityModifierTest, ACatchThatDoesNotFitIsDroppedButTheRestStillHappens) {
  // Below the kind's weight of 3, so the catch is refused whole rather than taken in part.
  maxLoad = 2.0f;
  AIController& ai = ZoneEnemy();
  Eat(ai, true);
  EXPECT_EQ(registry.PlayerCargo->GetValue(CurrencyType::Brain), 0u);
  EXPECT_EQ(registry.PlayerCargo->Capacity(), 0);
  EXPECT_EQ(experience().CurrentExperience(), 10u);
  EXPECT_EQ(fakeSpawner->handedBack.size(), 1u);
  EXPECT_EQ(kills.size(), 1u);
}

TEST_F(ZoneEntityModifierTest, TheTutorialEventComesOnEveryKillBySlimeUntilTheKeyIsStored) {
  AIController& ai = ZoneEnemy();
  Eat(ai, true);
  Eat(ai, true);
  EXPECT_EQ(tutorialKills, 2);
  // Storing the key between kills shows that it is looked up at each death, not once when the
  // enemy is made.
  engine.Store().SetInt(SavedKeys::TutorialKill, 1);
  Eat(ai, true);
  EXPECT_EQ(tutorialKills, 2);
}

TEST_F(ZoneEntityModifierTest, AnEnemyWithoutAZoneSpawnerPaysNothingHere) {
  // The controller does have a spawner here; only the modifier's `ZoneSpawner` is unset. That
  // alone keeps the enemy active and the rewards unpaid.
  AIController& ai = MakeEnemy(*kind);
  Eat(ai, true);
  EXPECT_EQ(registry.PlayerCargo->Capacity(), 0);
  EXPECT_EQ(experience().CurrentExperience(), 0u);
  EXPECT_TRUE(kills.empty());
  EXPECT_TRUE(ai.gameObject().ActiveSelf());
}

// With a maximum of 60, the hit at 45 shows 45 and 75%, although 35 is left. The heal then shows
// that 35, before its own 5 are added: 35 / 60 is 58.3%, and the text is rounded up to 59%.
TEST_F(ZoneEntityModifierTest, TheHealthBarShowsTheHealthBeforeEachHit) {
  AIController& ai = ZoneEnemy();
  auto* bar = scene.CreateObject("Bar").AddComponent<Bar>();
  auto* text = scene.CreateObject("Text").AddComponent<Bar>();
  ai.Health()->Health = 45.0f;
  ai.Health()->decreaseHealth(10.0f, nullptr);
  EXPECT_EQ(bar->value, -1.0f) << "no bar shown, nothing refreshed";
  ai.HealthBarSlider = Ref<IDrawPanelOnEnemy>(&scene, bar->Id(), bar);
  ai.HealthBarText = Ref<IDrawPanelOnEnemy>(&scene, text->Id(), text);
  // Undoes the first hit, which was made with no bars attached.
  ai.Health()->Health = 45.0f;
  ai.Health()->decreaseHealth(10.0f, nullptr);
  EXPECT_EQ(bar->value, 45.0f);
  EXPECT_EQ(text->text, "75%");
  ai.Health()->processIncreaseToHealth(5.0f);
  EXPECT_EQ(bar->value, 35.0f);
  EXPECT_EQ(text->text, "59%");
}

TEST_F(ZoneEntityModifierTest, ExtraLootGoesToTheInventoryOnEveryDeathWithoutMultipliers) {
  AddTemplate("Enemies/Rich");
  Json doc = *engine.Templates().Get("Enemies/Rich");
  // Adds a second source of loot to a copy of the template, which then replaces the stored one.
  // Type 2 is Crystal, so these 7 can't be confused with the kind's own Brain.
  doc["components"].push_back({{"type", "AIResourcesController"}, {"fields", {{"Transactions", {{{"Type", 2}, {"Value", 7}}}}}}});
  engine.Templates().Add("Enemies/Rich", doc);
  EnemySO& rich = AddKind({.key = "Rich", .templatePath = "Enemies/Rich"});
  // MakeEnemy leaves out the zone spawner, so the loot can't come from the modifier. Two deaths,
  // one by the slime and one by an ally, pay 7 each: 14, despite the reward upgrade.
  AIController& ai = MakeEnemy(rich);
  ai.RewardMultiplierUpgrade.asset = &testing::AddProperty(engine, "RewardUp", 100.0f);
  Eat(ai, true);
  Eat(ai, false);
  EXPECT_EQ(registry.PlayerInventoryData->GetValue(CurrencyType::Crystal), 14u);
}

}  // namespace
}  // namespace gloop
