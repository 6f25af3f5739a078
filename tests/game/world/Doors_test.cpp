/*
 * Builds small scenes from JSON, runs them frame by frame and checks how doors open, close, take
 * payment and remember their state. Player level, texts and templates have to be in place before a
 * scene is loaded, because doors decide while it loads and starts whether they are open. The
 * key-value store is separate from the run, so a second run over the same store plays a restarted
 * game. The last two tests cover sliding leaves and a scaling ring, and pass no store.
 */
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/Input.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Animator.h"
#include "game/progression/PlayerExperience.h"
#include "game/resources/InventoryData.h"
#include "game/world/Door.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/localization/Localizer.h"
#include "engine/localization/StringTable.h"
#include "game/world/DoorController.h"
#include "game/world/PaidDoor.h"
#include "game/world/RadiusSpriteController.h"
#include "game/world/UpTheDoor.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFixture.h"
#include "services/EventLog.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

using testing::WorldRun;

// The experience line the registry reads; a saved level L is line level L - 1 past the tutorial.
void SaveLevel(WorldRun& run, KeyValueStore& store, int level) {
  // Level 3 is saved as LevelTutor 1 and LevelUpgrade 2; level 0 writes neither key, like a fresh
  // save. Call this before loading the scene, since doors compare levels while it loads and
  // starts.
  PlayerProperty& levels = testing::AddProperty(run.engine, "PlayerLevel", 0.0f);
  testing::AddLine(run.engine, levels, "LevelUpgrade");
  if (level > 0) {
    store.SetInt("LevelTutor", 1);
    store.SetInt("LevelUpgrade", level - 1);
  }
}

Json GameManagerObject() { return {{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}}; }

// A blocking box, the trigger sphere of its panel, its animation, a hidden panel.
Json DoorObject(const std::string& name, int lvl, int keyRoom, glm::vec3 at = {0, 0, 0}) {
  // References are paths built from the name, so two doors in one scene need different names.
  // keyRoom is the number in the store key and in the opening event, while lvl is the player level
  // the door waits for.
  return {{"name", name},
          {"position", {at.x, at.y, at.z}},
          {"components",
           {{{"type", "BoxCollider"}, {"fields", {{"size", {6, 4, 1}}}}},
            {{"type", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 3}}}},
            {{"type", "Animator"}},
            {{"type", "Door"},
             {"fields",
              {{"lvl", lvl},
               {"keyRoom", keyRoom},
               {"animator", name},
               {"_defaultUiPanel", name + "/Panel"},
               {"_descriptionLvl", {{"table", "Doors"}, {"entry", "Level"}}}}}}}},
          {"children",
           {{{"name", "Panel"},
             {"active", false},
             {"components",
              {{{"type", "DefaultDoorPanel"}, {"fields", {{"LevelText", name + "/Panel/Level"}, {"DescriptionText", name + "/Panel/About"}}}}}},
             {"children",
              {{{"name", "Level"}, {"components", {{{"type", "Text"}}}}},
               {{"name", "About"}, {"components", {{{"type", "Text"}, {"fields", {{"text", "as authored"}}}}}}}}}}}}};
}

// The panels' texts.
void AddDoorTexts(Engine& engine) {
  StringTable doors;
  doors.name = "Doors";
  doors.entries["Level"][kEnglishLocaleIndex] = "Level {0}";
  doors.entries["Open"][kEnglishLocaleIndex] = "Open for {0} s";
  engine.Localization().AddTable(std::move(doors));
}

struct LevelDoors : ::testing::Test {
  LevelDoors() { AddDoorTexts(run.engine); }
  void Start(int level, Json objects) {
    SaveLevel(run, store, level);
    objects.push_back(GameManagerObject());
    run.Load(objects);
    run.Frames(1);
  }
  Door& D(const std::string& name) { return run.Get<Door>(name); }

  MemoryKeyValueStore store;
  WorldRun run{&store};
};

TEST_F(LevelDoors, TheShowOpensADoorForGoodAndAnnouncesItsLocation) {
  std::vector<int> opened;
  WorldEvents& events = run.engine.Service<WorldEvents>();
  Connection a = events.OpenLocationEvent.Subscribe([&](int room) { opened.push_back(room); });
  Start(1, Json::array({DoorObject("Door", 3, 3)}));
  Door& door = D("Door");
  EXPECT_EQ(door.StoreKey(), "Room Door3");
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(store.GetInt("Room Door3", -1), 0) << "stored as closed at scene start";
  EXPECT_TRUE(door.GetIsClosed());

  door.Open();
  EXPECT_EQ(opened, std::vector<int>{3});
  std::vector<std::string> sent;
  for (const std::string& line : run.engine.Service<OutsideServices>().Events().RecentLines()) {
    Json event = Json::parse(line);
    sent.push_back(event["name"].get<std::string>() + " " + event["parameters"].dump());
  }
  EXPECT_EQ(sent, std::vector<std::string>{"location_unlocked {\"level\":3}"}) << "the opening reaches the analytics log";
  EXPECT_FALSE(door.GetIsClosed());
  EXPECT_EQ(store.GetInt("Room Door3"), 1);
  // Opening clears the animator flag and turns off both colliders, the blocking box and the
  // panel's trigger. A PaidDoor differs here: it keeps its trigger while open.
  EXPECT_FALSE(run.Get<Animator>("Door").GetBool("IsClosed"));
  EXPECT_FALSE(run.Get<BoxCollider>("Door").Enabled());
  EXPECT_FALSE(run.Get<SphereCollider>("Door").Enabled());
}

TEST(LevelDoorRestart, ASavedOpeningHoldsOnceThePlayerHasTheLevel) {
  // Saved open at level 3; the scene started again at each player level. Closed doors below the
  // player's level open at start too (a show the game was closed in never reached them).
  struct Case {
    int saved, level;
    bool open;
  };
  // The door asks for level 3. A saved opening does not hold at player level 2, but does at 3 and
  // 5. With a saved 0, level 3 is enough too, so an equal level counts as reached.
  for (Case k : {Case{1, 2, false}, Case{1, 3, true}, Case{1, 5, true}, Case{0, 2, false}, Case{0, 3, true}}) {
    SCOPED_TRACE(::testing::Message() << "saved " << k.saved << ", level " << k.level);
    MemoryKeyValueStore store;
    store.SetInt("Room Door3", k.saved);
    WorldRun run(&store);
    SaveLevel(run, store, k.level);
    std::vector<int> opened;
    Connection c = run.engine.Service<WorldEvents>().OpenLocationEvent.Subscribe([&](int room) { opened.push_back(room); });
    run.Load(Json::array({GameManagerObject(), DoorObject("Door", 3, 3)}));
    run.Frames(1);
    EXPECT_EQ(!run.Get<Door>("Door").GetIsClosed(), k.open);
    // A door held closed by the level keeps its saved 1, so the earlier opening is not lost. A
    // door opened at start turns a saved 0 into 1.
    EXPECT_EQ(store.GetInt("Room Door3"), k.open ? 1 : k.saved);
    EXPECT_TRUE(opened.empty()) << "opening at start announces nothing";
  }
}

TEST_F(LevelDoors, ANegativeLevelIsOpenFromTheFirstFrame) {
  SaveLevel(run, store, 0);
  // No frame runs after Load, so the door has to open and store its state during loading itself.
  run.Load(Json::array({GameManagerObject(), DoorObject("Door", -1, 4)}));
  EXPECT_FALSE(D("Door").GetIsClosed());
  EXPECT_EQ(store.GetInt("Room Door4"), 1);
}

TEST_F(LevelDoors, TheControllerListsTheDoorsOfOneLevelInOrderAndALevelUpOpensThem) {
  Json controller = {{"name", "DoorController"},
                     {"components",
                      {{{"type", "DoorController"}, {"fields", {{"doors", {"B", "A", "C"}}}}}, {{"type", "LevelUpDoorOpener"}}}}};
  // The scene has the doors as A, B, C and the controller as B, A, C, which shows whose order
  // counts. Room numbers 2, 3 and 4 differ from the levels, so the event's number can be told
  // apart.
  Start(0, Json::array({controller, DoorObject("A", 1, 2, {0, 0, 0}), DoorObject("B", 1, 3, {10, 0, 0}),
                        DoorObject("C", 2, 4, {20, 0, 0})}));
  auto& doors = run.Get<DoorController>("DoorController");
  EXPECT_EQ(doors.GetDoorsByLvl(1), (std::vector<Door*>{&D("B"), &D("A")}));
  EXPECT_TRUE(doors.GetDoorsByLvl(3).empty());

  std::vector<int> opened;
  Connection c = run.engine.Service<WorldEvents>().OpenLocationEvent.Subscribe([&](int room) { opened.push_back(room); });
  // This lifts the player from level 0 to 1. No frame runs before the check, so the doors must
  // open inside this call.
  GameManager::Registry(run.engine).ExperienceSystem->AddExpirience(PlayerExperience::kTutorialExperience);
  EXPECT_EQ(opened, (std::vector<int>{3, 2})) << "the doors of level 1, in the controller's order";
  EXPECT_TRUE(D("C").GetIsClosed());
}

TEST_F(LevelDoors, APanelShowsWhileThePlayerIsAtTheClosedDoorAndAClosedDoorBlocks) {
  run.AddSlimeProperties(5.0f);
  // The box is 1 deep around z = 5, so its near face is at 4.5. The trigger sphere of radius 3
  // reaches back to z = 2, so the slime meets it before the box stops it.
  Start(0, Json::array({DoorObject("Door", 2, 5, {0, 0, 5}), testing::SlimeObject()}));
  run.engine.GetInput().SetJoystick({0, 1});
  run.Seconds(2.0);
  float z = run.Object("Slime").transform().Position().z;
  EXPECT_LT(z, 4.5f) << "held in front of the closed door";
  EXPECT_TRUE(run.Object("Door/Panel").ActiveSelf()) << "and it stays up on its first showing";
  EXPECT_EQ(run.Get<Text>("Door/Panel/Level").GetText(), "Level 2");
  EXPECT_EQ(run.Get<Text>("Door/Panel/About").GetText(), "as authored") << "the door has no description";

  D("Door").Open();
  EXPECT_FALSE(run.Object("Door/Panel").ActiveSelf());
  run.Seconds(2.0);
  EXPECT_GT(run.Object("Slime").transform().Position().z, 6.0f) << "through the open door";
}

// Paid at 12:00:00 local time: the door stays open for 300 s of the local clock.
struct PaidDoors : ::testing::Test {
  // The run's UTC start, less the two frames that load and start the scene, so the door is paid at
  // hour:minute:00 sharp.
  static EngineDef At(int hour, int minute) {
    EngineDef def;
    def.startUtc = DateTime::FromCivil({.year = 2026, .month = 3, .day = 2, .hour = hour, .minute = minute}, DateTimeKind::Utc)
                       ->AddSeconds(-2 * testing::kStep);
    def.utcOffsetMinutes = 60;  // local time is an hour ahead; the door lives on local time
    return def;
  }
  // Costs 5 of currency type 0, which the tests pay in brains, and stays open for 300 s. The
  // object's name ends the store key paidDoorKeyGate. The default lvl of 0 suits a player without
  // a level.
  static Json Gate(int lvl = 0) {
    return {{"name", "Gate"},
            {"components",
             {{{"type", "BoxCollider"}},
              {{"type", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 3}}}},
              {{"type", "Animator"}},
              {{"type", "PaidDoor"},
               {"fields",
                {{"cost", {{{"Type", 0}, {"Value", 5}}}},
                 {"_workTime", 300},
                 {"_lvl", lvl},
                 {"animator", "Gate"},
                 {"_paidUiPanel", "Gate/Panel"},
                 {"_description", {{"table", "Doors"}, {"entry", "Open"}}},
                 {"_descriptionLvl", {{"table", "Doors"}, {"entry", "Level"}}}}}}}},
            {"children", {PanelObject()}}};
  }
  // The paths assume the panel hangs under an object named Gate. CurrencyTemplate is looked up
  // under the template root that Run sets, and its slots are placed under the empty Cost object.
  static Json PanelObject() {
    auto text = [](const char* name) { return Json{{"name", name}, {"components", {{{"type", "Text"}}}}}; };
    return {{"name", "Panel"},
            {"components",
             {{{"type", "DoorPanelInitialize"},
               {"fields",
                {{"LevelText", "Gate/Panel/Level"},
                 {"DescriptionText", "Gate/Panel/About"},
                 {"BuyButton", "Gate/Panel/Buy"},
                 {"CurrencyTemplate", "Shop/CurrencySlot"},
                 {"ParentForCurrencys", "Gate/Panel/Cost"},
                 {"TimerCaption", "Gate/Panel/Caption"},
                 {"SecondsText", "Gate/Panel/Seconds"}}}}}},
            {"children",
             {text("Level"), text("About"), {{"name", "Buy"}, {"components", {{{"type", "Button"}}}}}, {{"name", "Cost"}},
              {{"name", "Caption"}}, text("Seconds")}}};
  }
  // Returns a pointer so a test can end one run with its block and start another on the same
  // store. Texts, template root and level go in before Load, and the one frame after it is the
  // second that At subtracts.
  std::unique_ptr<WorldRun> Run(EngineDef def, int level = 0, int lvl = 0) {
    auto run = std::make_unique<WorldRun>(&store, def);
    AddDoorTexts(run->engine);
    run->engine.Templates().SetRoot(GLOOP_SOURCE_DIR "/data/templates");
    SaveLevel(*run, store, level);
    run->Load(Json::array({GameManagerObject(), Gate(lvl)}));
    run->Frames(1);
    return run;
  }
  static InventoryData& Inventory(WorldRun& run) { return *GameManager::Registry(run.engine).PlayerInventoryData; }

  // Owned by the fixture and not by a run, so a stored closing time survives from one run to the
  // next within a test.
  MemoryKeyValueStore store;
};

TEST_F(PaidDoors, OpenForItsWorkTimeAndAfterARestartForWhatIsLeft) {
  {
    auto run = Run(At(11, 0));
    std::vector<Transaction> five{{CurrencyType::Brain, 5}};
    Inventory(*run).Add(five);
    auto& gate = run->Get<PaidDoor>("Gate");
    gate.PayForDoor();
    EXPECT_FALSE(gate.GetIsClosed());
    EXPECT_EQ(Inventory(*run).GetValue(CurrencyType::Brain), 0u);
    EXPECT_EQ(gate.GetRemainingTime(), 300);
    EXPECT_FALSE(run->Get<BoxCollider>("Gate").Enabled());
    EXPECT_TRUE(run->Get<SphereCollider>("Gate").Enabled()) << "the panel's trigger stays";
    // The store keeps the moment of closing, not the seconds left: 12:00:00 plus 300 s, with the
    // local offset. The exact match relies on the two steps taken off the start time.
    EXPECT_EQ(store.GetString("paidDoorKeyGate"), "2026-03-02T12:05:00.0000000+01:00");
    run->Seconds(10.0);
    EXPECT_EQ(gate.GetRemainingTime(), 290);
  }
  {
    auto run = Run(At(11, 3));
    auto& gate = run->Get<PaidDoor>("Gate");
    EXPECT_FALSE(gate.GetIsClosed()) << "reopened after the restart";
    EXPECT_EQ(gate.GetRemainingTime(), 120);
    // Of the 120 s left, 119 leave the door one second. The next 1.1 s end 0.1 s past closing,
    // clear of the exact boundary.
    run->Seconds(119.0);
    EXPECT_FALSE(gate.GetIsClosed());
    run->Seconds(1.1);
    EXPECT_TRUE(gate.GetIsClosed());
    EXPECT_TRUE(run->Get<BoxCollider>("Gate").Enabled());
    EXPECT_TRUE(run->Get<Animator>("Gate").GetBool("IsClosed"));
    EXPECT_EQ(gate.GetRemainingTime(), 0);
  }
  {
    auto run = Run(At(11, 6));
    EXPECT_TRUE(run->Get<PaidDoor>("Gate").GetIsClosed()) << "the past closing time keeps it closed";
  }
}

// The panel offers the door for its price, takes presses only while the inventory can pay, and shows
// the countdown instead of the offer while the door is open.
TEST_F(PaidDoors, ThePanelSellsTheDoorAndCountsDownWhileItIsOpen) {
  auto run = Run(At(11, 0));
  auto& gate = run->Get<PaidDoor>("Gate");
  GameObject& panel = run->Object("Gate/Panel");
  // Nothing in PanelObject marks the panel inactive, so it has to be hidden while the scene loads
  // and starts.
  EXPECT_FALSE(panel.ActiveSelf()) << "hidden until the slime comes near";
  EXPECT_EQ(run->Get<Text>("Gate/Panel/Level").GetText(), "Level 0");
  EXPECT_EQ(run->Get<Text>("Gate/Panel/About").GetText(), "Open for 300 s");
  GameObject& cost = run->Object("Gate/Panel/Cost");
  ASSERT_EQ(cost.Children().size(), 1u) << "one slot per price entry";
  EXPECT_EQ(cost.Children()[0]->Find("Amount")->GetComponent<Text>()->GetText(), "5");
  auto& buy = run->Get<Button>("Gate/Panel/Buy");
  EXPECT_FALSE(buy.Interactable()) << "nothing to pay with";
  EXPECT_FALSE(buy.Press());

  std::vector<Transaction> five{{CurrencyType::Brain, 5}};
  // No frame runs before the next check, so the button must follow the inventory's change directly
  // and not wait for an update.
  Inventory(*run).Add(five);
  EXPECT_TRUE(buy.Interactable()) << "the inventory changed";
  panel.SetActive(true);
  EXPECT_TRUE(buy.Press());
  EXPECT_FALSE(gate.GetIsClosed());
  EXPECT_FALSE(buy.Interactable()) << "the price is gone";
  EXPECT_FALSE(run->Object("Gate/Panel/Buy").ActiveSelf());
  EXPECT_FALSE(cost.ActiveSelf());
  EXPECT_TRUE(run->Object("Gate/Panel/Caption").ActiveSelf());
  run->Seconds(10.0);
  EXPECT_EQ(run->Get<Text>("Gate/Panel/Seconds").GetText(), "290");
  EXPECT_TRUE(panel.ActiveSelf()) << "a panel shown by hand stays shown";

  // With the 10 s above this makes 301 s, one more than the work time.
  run->Seconds(291.0);
  EXPECT_TRUE(gate.GetIsClosed());
  EXPECT_TRUE(run->Object("Gate/Panel/Buy").ActiveSelf()) << "the offer is back";
  EXPECT_FALSE(run->Object("Gate/Panel/Seconds").ActiveSelf());
}

TEST_F(PaidDoors, TurningTheClockPastTheClosingTimeClosesItOnTheNextFrame) {
  auto run = Run(At(11, 0));
  std::vector<Transaction> five{{CurrencyType::Brain, 5}};
  Inventory(*run).Add(five);
  auto& gate = run->Get<PaidDoor>("Gate");
  gate.PayForDoor();
  // Jumps past the 300 s of work time without running frames. A door that added up frame times
  // would still be open after the single frame below; one that compares with the clock closes.
  run->engine.VirtualClock()->AdvanceSeconds(400.0);
  run->Frames(1);
  EXPECT_TRUE(gate.GetIsClosed());
}

TEST_F(PaidDoors, WithoutTheLevelOrTheResourcesPayingChangesNothing) {
  struct Case {
    int level, lvl;
    uint64_t brains;
  };
  // Each case fails on one condition: level 1 with 5 brains can pay but is below the door's level
  // 2, while level 2 with 4 brains is one brain short.
  for (Case k : {Case{1, 2, 5}, Case{2, 2, 4}}) {
    SCOPED_TRACE(::testing::Message() << "level " << k.level << ", brains " << k.brains);
    // Both cases use the fixture's store, so the keys saved for the previous one have to go first.
    store.DeleteAll();
    auto run = Run(At(11, 0), k.level, k.lvl);
    std::vector<Transaction> brains{{CurrencyType::Brain, k.brains}};
    Inventory(*run).Add(brains);
    auto& gate = run->Get<PaidDoor>("Gate");
    gate.PayForDoor();
    EXPECT_TRUE(gate.GetIsClosed());
    EXPECT_EQ(Inventory(*run).GetValue(CurrencyType::Brain), k.brains);
    EXPECT_FALSE(store.HasKey("paidDoorKeyGate"));
  }
}

TEST_F(PaidDoors, AClosingTimeThatDoesNotReadLeavesTheDoorClosed) {
  store.SetString("paidDoorKeyGate", "soon");
  // Created before the run, because the stored time is read while the scene loads and starts.
  LogCapture log;
  auto run = Run(At(11, 0));
  EXPECT_TRUE(run->Get<PaidDoor>("Gate").GetIsClosed());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "paidDoorKeyGate"));
}

TEST(SlidingDoor, LeavingWhileItOpensSendsTheLeavesBackAndTheFirstToArriveStopsBoth) {
  WorldRun run;
  auto at = [](float x) { return Json::array({x, 0, 0}); };
  run.Load(Json::array({{{"name", "Slide"},
                         {"components",
                          {{{"type", "UpTheDoor"},
                            {"fields", {{"leftDoor", "Slide/L"}, {"rightDoor", "Slide/R"}, {"leftTarget", "Slide/LT"},
                                        {"rightTarget", "Slide/RT"}}}}}},
                         {"children",
                          {{{"name", "L"}, {"position", at(-1)}}, {{"name", "R"}, {"position", at(1)}},
                           {{"name", "LT"}, {"position", at(-5)}}, {{"name", "RT"}, {"position", at(5)}}}}},
                        {{"name", "Player"}, {"tag", "Player"}, {"components", {{{"type", "SphereCollider"}}}}}}));
  auto& door = run.Get<UpTheDoor>("Slide");
  auto& player = run.Get<SphereCollider>("Player");
  auto x = [&](const char* leaf) { return run.Object(std::string("Slide/") + leaf).transform().Position().x; };

  door.OnTriggerEnter(player);  // the first move comes at once, then one a frame, 20 units a second
  // The move on entering and these four frames make 5 moves. They cover 2 units, so one move is
  // 0.4.
  run.Frames(4);
  EXPECT_NEAR(x("L"), -3.0f, 1e-4f);
  EXPECT_NEAR(x("R"), 3.0f, 1e-4f);

  door.OnTriggerExit(player);
  run.Frames(10);
  EXPECT_FLOAT_EQ(x("L"), -1.0f) << "back where the left leaf started";
  // Recorded and not expected to be 1: the first leaf to arrive stops both, so this one may rest
  // short of its own start.
  float right = x("R");
  EXPECT_LT(right, 3.0f);
  run.Frames(10);
  EXPECT_FLOAT_EQ(x("R"), right) << "stopped when the left leaf arrived";

  door.OnTriggerEnter(player);
  // The 4 units from -1 to -5 take 10 moves of 0.4, so the later frames check that the leaf does
  // not overshoot.
  run.Frames(20);
  EXPECT_FLOAT_EQ(x("L"), -5.0f);
}

TEST(RadiusRing, EasesItsScaleTowardTheRadiusAndShrinksAwayWhenHidden) {
  WorldRun run;
  run.Load(Json::array({{{"name", "Ring"},
                         {"components", {{{"type", "RadiusSpriteController"}, {"fields", {{"rotateAniamtion", true}}}}}}}}));
  auto& ring = run.Get<RadiusSpriteController>("Ring");
  Transform& pose = run.Object("Ring").transform();
  ring.SetRadius(10.0f);
  EXPECT_EQ(ring.TargetScale(), glm::vec3(2.0f));
  // The step is measured along the scale vector, not per axis: a length of 0.05 is about 0.029 on
  // x, y and z. From 1 to 2 on all three axes is about 1.73, or 35 steps, so the 60 frames below
  // are enough to land on 2.
  run.Frames(1);
  EXPECT_NEAR(glm::length(pose.LocalScale() - glm::vec3(1.0f)), 0.05f, 1e-5f) << "0.05 scale units a step";
  run.Frames(60);
  EXPECT_EQ(pose.LocalScale(), glm::vec3(2.0f));
  // Half a degree a frame over 61 frames is 30.5 degrees, so the ring keeps turning after its
  // scale has settled.
  EXPECT_NEAR(pose.LocalEulerAngles().y, 61 * 0.5f, 1e-2f);

  ring.SetVisible(false);
  glm::quat turned = pose.LocalRotation();
  // From 2 to 0 is a length of about 3.46, or 70 steps of 0.05, so 100 frames are enough.
  run.Frames(100);
  EXPECT_EQ(pose.LocalScale(), glm::vec3(0.0f));
  EXPECT_EQ(pose.LocalRotation(), turned) << "no turning while hidden";
}

}  // namespace
}  // namespace gloop
