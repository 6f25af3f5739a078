/*
 * Plays the shipped scene from a fresh save and checks what a player would meet: stored keys,
 * bought levels, the timed income, side events, quests and taps. Tests advance game time with
 * RunFor, act through buttons, input or a moved slime, then read the scene, the store or the
 * assets. Many checks depend on the total time run since boot, so changing one RunFor shifts those
 * after it. Quest tests start from a save that is past the tutorial.
 */
#include <glm/common.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UiSystem.h"
#include "engine/WorldTap.h"
#include "engine/render_model/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ShippedGame.h"
#include "game/core/GameManager.h"
#include "game/player/SlimePlayerController.h"
#include "game/progression/PlayerProperty.h"
#include "game/quests/BasicQuestSO.h"
#include "game/quests/KillQuestTask.h"
#include "game/enemies/AIController.h"
#include "game/enemies/EnemySO.h"
#include "game/spawning/AISpawnerInZone.h"
#include "game/quests/QuestHolder.h"
#include "game/quests/QuestMissionInitializer.h"
#include "game/quests/Questgiver.h"
#include "game/world/Room.h"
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
  // Boot opens the same data folder again, so the save carries over. Line and Value look their
  // asset up on each call and can be used on both sides of a restart.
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
  // The fallback of -1 tells a missing key from a stored 0.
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
  // Each row reads: buy this many levels of the line, then expect this value of the property. Two
  // levels of ExpBoost must leave ExpMultiplier at 20 after the restart. The values come from the
  // shipped data and have to move with it.
  const std::vector<Case> cases = {{"ExpBoost", 2, "ExpMultiplier", 20.0f},
                                   {"CritChanceUp", 1, "CritChance", 30.0f},
                                   {"RewardUp", 1, "RewardMultiplierUpgrade", 100.0f},
                                   {"TentaclesUp", 1, "TentaclesAmount", 3.0f}};
  for (const Case& c : cases)
    for (int i = 0; i < c.levels; ++i) Line(c.line).Upgrade(*engine);
  Restart();
  engine->RunFor(1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The level shows that the purchase was saved, the property value that it was also applied
    // again; either can fail alone.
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
  // Read after both tubes have dripped, so the difference is what the collect button pays: the two
  // waiting tubes, after which the stored count is back at 0.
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
  // Parcels are children that get switched on and off, so the active ones are counted, not the
  // children.
  auto shown = [&] {
    int n = 0;
    for (GameObject* parcel : events->Children()) n += parcel->ActiveSelf() ? 1 : 0;
    return n;
  };
  // Counted from boot, nothing may show at 89 seconds, one parcel must show at 91, and it must be
  // gone at 122. The draw therefore has to fall between the first two checks.
  engine->RunFor(88.0);
  EXPECT_EQ(shown(), 0);
  engine->RunFor(2.0);
  EXPECT_EQ(shown(), 1);
  engine->RunFor(31.0);
  EXPECT_EQ(shown(), 0) << "gone after its half minute";
}

// A player past the tutorial, who has the quest list button.
class ShippedQuestTest : public ShippedContentTest {
 protected:
  // Boot calls this after the save is opened and before the scene starts, so the scene's objects
  // already find the keys when they start. It runs again on a restart.
  void BeforeScene() override { PastTheTutorial(); }
  void MoveSlimeTo(GameObject& place) {
    auto* slime = dynamic_cast<SlimePlayerController*>(GameManager::Registry(*engine).SlimePlayerController.Get());
    ASSERT_NE(slime, nullptr);
    // The body is what gets moved, and the half second after it gives the game time to notice the
    // slime at its new place.
    slime->Body()->transform().SetPosition(place.transform().Position());
    engine->RunFor(0.5);
  }
};

TEST_F(ShippedQuestTest, AQuestTakenAtItsBoardAdvancesByPickingUpItsFindsAndPaysWhenClaimed) {
  engine->RunFor(1.5);  // past the map loader's putting the slime on its spawn point
  auto* quest = engine->Assets().Get<BasicQuestSO>("Quest/FindNotes");
  ASSERT_NE(quest, nullptr);
  // The states run from NotUse through Active and Done to Archival, and the test follows them in
  // that order; Take alone only moves the offer to the quest menu, Accept makes it Active.
  ASSERT_EQ(quest->state, QuestState::NotUse);
  GameObject* board = scene().Find("ExplorerBoard");
  GameObject* panel = scene().Find("Canvas/QuestOffers/ExplorerBoard");
  ASSERT_TRUE(board && panel);
  EXPECT_FALSE(panel->ActiveSelf()) << "the offers show only while the slime is at the board";
  MoveSlimeTo(*board);
  ASSERT_TRUE(panel->ActiveSelf());

  ASSERT_TRUE(PressByPath(scene(), "Canvas/QuestOffers/ExplorerBoard/FindNotes/Take"));
  engine->RunFor(1.0);
  GameObject* offers = scene().Find("Canvas/Interface/QuestMenu/Window/Offers");
  ASSERT_NE(offers, nullptr);
  ASSERT_EQ(offers->Children().size(), 1u);
  // The entry is made while the game runs, so its path is taken from the one child found and not
  // written out.
  ASSERT_TRUE(PressByPath(scene(), offers->Children()[0]->Path() + "/Accept"));
  engine->RunFor(1.0);
  EXPECT_EQ(quest->state, QuestState::Active);
  EXPECT_EQ(scene().Find("Canvas/QuestOffers/ExplorerBoard/FindNotes"), nullptr) << "a taken quest is offered no more";
  EXPECT_NE(scene().Find("Canvas/QuestOffers/ExplorerBoard/EatInterns"), nullptr);

  // Taking it brings out the notes to find; the slime picks each one up.
  for (const char* find : {"StorageFind1", "StorageFind2", "StorageFind3"}) {
    SCOPED_TRACE(find);
    GameObject* note = scene().Find(find);
    ASSERT_NE(note, nullptr);
    MoveSlimeTo(*note);
  }
  EXPECT_EQ(quest->amount, 3);
  ASSERT_EQ(quest->state, QuestState::Done);

  InventoryData& inventory = *GameManager::Registry(*engine).PlayerInventoryData;
  // Read after the notes are picked up and just before the claim, so that only the quest's reward
  // of 12 lies between the two readings.
  uint64_t before = inventory.GetValue(CurrencyType(2));
  MoveSlimeTo(*board);
  ASSERT_TRUE(PressByPath(scene(), "Canvas/Interface/Quests/Open"));
  engine->RunFor(1.0);
  ASSERT_TRUE(PressByPath(scene(), "Canvas/Interface/Quests/Window/List/Content/Quest 9/Claim"));
  engine->RunFor(15.0);  // the camera visits the main quest giver first
  EXPECT_EQ(quest->state, QuestState::Archival);
  EXPECT_EQ(inventory.GetValue(CurrencyType(2)), before + 12);

  // After a restart the taken quest's offer stays gone, the others are still there.
  Quit();
  Boot();
  engine->RunFor(1.0);
  // Looked up anew, as the scene was started again. The second check proves the panel is there,
  // without which the missing offer would say nothing.
  EXPECT_EQ(scene().Find("Canvas/QuestOffers/ExplorerBoard/FindNotes"), nullptr);
  EXPECT_NE(scene().Find("Canvas/QuestOffers/ExplorerBoard/EatInterns"), nullptr);
}

// Every quest the data has is on some board from the first run, the scan quest too, and the boards
// stand out in the lab's rooms as well as in the base.
TEST_F(ShippedQuestTest, AFreshRunOffersEveryQuestOfTheDataOnABoardInTheRooms) {
  engine->RunFor(1.5);
  // Finds the room whose floor lies under a point, ignoring height. The floor box is taken as
  // centred on the room and aligned with the axes: with a floor 10 wide at x 20, a point at x 24.9
  // is 4.9 away and inside, one at 25.1 is outside. The first match wins, and null means no room.
  auto roomOf = [&](glm::vec3 p) -> const Room* {
    for (Room* room : scene().FindComponents<Room>(true)) {
      auto* floor = room->gameObject().GetComponent<BoxCollider>();
      glm::vec3 d = glm::abs(p - room->transform().Position());
      if (floor && d.x <= floor->size.x / 2 && d.z <= floor->size.z / 2) return room;
    }
    return nullptr;
  };
  std::map<const BasicQuestSO*, std::string> offeredIn;
  std::set<int32_t> roomsWithOffers;
  for (Questgiver* board : scene().FindComponents<Questgiver>(true)) {
    GameObject* panel = board->UIPanel.Get(scene());
    ASSERT_NE(panel, nullptr) << board->gameObject().Name();
    const Room* room = roomOf(board->transform().Position());
    ASSERT_NE(room, nullptr) << board->gameObject().Name() << " stands in no room";
    // The panels stay hidden while the slime is away, so inactive offers have to be included.
    for (auto* offer : panel->GetComponentsInChildren<QuestMissionInitializer>(true)) {
      // Keyed by the quest object itself; the lookup further down relies on LoadAll handing out
      // the same objects the offers refer to.
      offeredIn[offer->BasicQuestSO.Get()] = board->gameObject().Name();
      roomsWithOffers.insert(room->Id);
    }
  }
  // The tentacles eat what the zones hold; a kind found only elsewhere (a room spawner's flyers)
  // would make a quest that never ends.
  std::set<std::string> edible;
  for (AISpawnerInZone* zone : scene().FindComponents<AISpawnerInZone>(true))
    for (const Ref<AIController>& enemy : zone->GetEntities())
      if (enemy.Get() && enemy->EnemyData) edible.insert(enemy->EnemyData->Key);
  std::set<std::string> kinds;
  for (BasicQuestSO* quest : engine->Assets().LoadAll<BasicQuestSO>(QuestHolder::kQuestFolder)) {
    SCOPED_TRACE(std::string(quest->TypeName()) + " " + std::to_string(quest->id));
    EXPECT_EQ(quest->state, QuestState::NotUse);
    EXPECT_TRUE(offeredIn.count(quest)) << "no board offers it";
    // A kill quest that takes any type needs no particular kind in the zones, so only those naming
    // one are checked.
    if (auto* kill = dynamic_cast<KillQuestTask*>(quest); kill && !kill->anyType) {
      EXPECT_TRUE(edible.count(kill->enemyTypeKey)) << kill->enemyTypeKey << " lives in no zone";
    }
    kinds.insert(std::string(quest->TypeName()));
  }
  // Counts distinct type names, so a new kind of quest in the data has to raise this number.
  EXPECT_EQ(kinds.size(), 5u) << "kill, hunt, find, open-location and scan quests";
  EXPECT_GE(roomsWithOffers.size(), 5u) << "quests are offered out in the rooms, not only in the base";
}

TEST_F(ShippedQuestTest, APlayersTapOnADrawnParcelOpensIt) {
  // The parcel stays for about half a minute, which leaves ample time for the second and a bit
  // that the rest of the test runs.
  engine->RunFor(90.5);  // the first draw
  GameObject* parcel = nullptr;
  for (GameObject* p : scene().Find("SideEvents")->Children())
    if (p->ActiveSelf()) parcel = p;
  ASSERT_NE(parcel, nullptr);
  // The slime a few steps beside it, with the camera following: the parcel is near the middle of the
  // screen, clear of the slime and of the interface.
  auto* slime = dynamic_cast<SlimePlayerController*>(GameManager::Registry(*engine).SlimePlayerController.Get());
  ASSERT_NE(slime, nullptr);
  slime->Body()->transform().SetPosition(parcel->transform().Position() + glm::vec3(2.5f, -0.5f, 0));
  engine->RunFor(1.0);
  ASSERT_TRUE(parcel->ActiveSelf());
  Camera* camera = MainCamera(scene());
  Canvas* canvas = scene().Find("Canvas")->GetComponent<Canvas>();
  ASSERT_TRUE(camera && canvas);
  // Projected with the canvas size, so that the point can serve both the interface raycast and the
  // tap.
  glm::vec3 at = camera->WorldToScreenPoint(parcel->transform().Position(), canvas->Size());
  // A point behind the camera can also yield screen coordinates, so the depth must be positive
  // before x and y are used.
  ASSERT_GT(at.z, 0.0f);
  // An interface element over the parcel is reported here by its path, where otherwise the test
  // would only show a parcel that did not open.
  UiHit over = RaycastUi(scene(), glm::vec2(at));
  ASSERT_EQ(over.element, nullptr) << over.element->Path() << " covers it at " << at.x << " " << at.y;
  // The tap is handled in the frames that follow. A tenth of a second is far too short for the
  // parcel to leave by itself, so its closing must come from the tap.
  engine->GetInput().AddTap(glm::vec2(at));
  engine->RunFor(0.1);
  EXPECT_FALSE(parcel->ActiveSelf()) << "the tap opened it";
}
}  // namespace
}  // namespace gloop
