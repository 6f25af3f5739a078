/*
 * Checks how the rooms around the player are loaded, frozen and unloaded when the current room
 * changes, and how that room is saved and restored. A change starts a walk over the controller's
 * room list that spreads over frames, and the list of active spawners is replaced when the walk
 * ends. Later tests cause the change by moving the slime through the room volumes or by loading a
 * scene over a saved room id. The test spawners record the states they are told in order, so
 * repeated and overlapping builds can be told apart.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Input.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/TypeRegistry.h"
#include "game/world/MapLoader.h"
#include "game/world/PlayerSlimeRegistrator.h"
#include "game/world/Room.h"
#include "game/world/RoomsController.h"
#include "game/world/WorldFixture.h"

namespace gloop {
namespace {

using testing::RoomControllerObject;
using testing::RoomObject;
using testing::TestSpawner;
using testing::WorldRun;

// Rooms A, B, C in list order; B is adjacent to A and C, each of those only to B.
struct ThreeRooms : ::testing::Test {
  // The order given to the controller is the order in which a build visits the rooms. RoomObject
  // takes the room's id, its x position and the names of its adjacent rooms.
  void SetUp() override {
    run.Load(Json::array({RoomControllerObject({"A", "B", "C"}), RoomObject("A", 1, 0, {"B"}),
                          RoomObject("B", 2, 20, {"A", "C"}), RoomObject("C", 3, 40, {"B"})}));
    controller = &run.Get<RoomsController>("RoomController");
  }
  Room& R(const std::string& name) { return run.Get<Room>(name); }
  TestSpawner& S(const std::string& room) { return run.Get<TestSpawner>(room + "/Spawner"); }
  std::vector<IEnemySpawner*> Active() const {
    std::vector<IEnemySpawner*> out;
    for (const auto& ref : controller->GetActiveSpawners()) out.push_back(ref.Get());
    return out;
  }

  WorldRun run;
  RoomsController* controller = nullptr;
};

TEST_F(ThreeRooms, TheBuildTakesOneRoomPerFrameAndTheSpawnerListComesAFrameAfterTheLast) {
  std::vector<std::vector<IEnemySpawner*>> seenDuringEvent;
  // Copies the active list at the moment of the event, because by the time the checks run a later
  // build may have replaced it.
  Connection c = controller->OnBuildCompleted.Subscribe([&](Room&) { seenDuringEvent.push_back(Active()); });

  // The event fires and A, the first in the list, is built inside this call. B follows after one
  // frame, C after two, and the new spawner list after three.
  controller->ChangeCurrentRoom(R("B"));
  EXPECT_EQ(R("A").GetState(), ObjectState::Freezed) << "the first room at once";
  EXPECT_EQ(S("A").states, std::vector<ObjectState>{ObjectState::Freezed});
  EXPECT_TRUE(S("B").states.empty());
  EXPECT_TRUE(R("B").GetPlayerHere());
  ASSERT_EQ(seenDuringEvent.size(), 1u);
  EXPECT_TRUE(seenDuringEvent[0].empty()) << "the event comes before the build has a spawner list";

  run.Frames(1);
  EXPECT_EQ(S("B").states, std::vector<ObjectState>{ObjectState::Loaded});
  EXPECT_TRUE(S("C").states.empty());
  run.Frames(1);
  EXPECT_EQ(S("C").states, std::vector<ObjectState>{ObjectState::Freezed});
  EXPECT_TRUE(Active().empty());
  run.Frames(1);
  EXPECT_EQ(Active(), (std::vector<IEnemySpawner*>{&S("A"), &S("C"), &S("B")})) << "adjacent rooms first, then the current";
  EXPECT_EQ(controller->PendingBuilds(), 0u);

  // The next change's event still sees this build's list.
  controller->ChangeCurrentRoom(R("A"));
  ASSERT_EQ(seenDuringEvent.size(), 2u);
  EXPECT_EQ(seenDuringEvent[1], (std::vector<IEnemySpawner*>{&S("A"), &S("C"), &S("B")}));
  EXPECT_FALSE(R("B").GetPlayerHere());
  EXPECT_EQ(R("A").GetState(), ObjectState::Loaded);
  // A was built inside the change itself, so these frames take B, then C, then the spawner list.
  run.Frames(3);
  EXPECT_EQ(R("C").GetState(), ObjectState::Unloaded) << "not adjacent to A";
  EXPECT_EQ(Active(), (std::vector<IEnemySpawner*>{&S("B"), &S("A")}));
}

TEST_F(ThreeRooms, AnEarlierBuildKeepsWalkingBesideALaterOne) {
  // A walk gives out states for the room it was started for, but the spawner list at its end is
  // made for the room current by then. Within a frame the earlier walk goes first, so the later
  // walk's state is the one that stays.
  controller->ChangeCurrentRoom(R("B"));
  controller->ChangeCurrentRoom(R("C"));
  EXPECT_EQ(controller->PendingBuilds(), 2u);
  // Frame 0: A frozen by B's walk, then unloaded by C's. Frame 1: B loaded, then frozen. Frame 2: C.
  EXPECT_EQ(S("A").states, (std::vector<ObjectState>{ObjectState::Freezed, ObjectState::Unloaded}));
  run.Frames(1);
  EXPECT_EQ(S("B").states, (std::vector<ObjectState>{ObjectState::Loaded, ObjectState::Freezed}));
  run.Frames(1);
  EXPECT_EQ(S("C").states, (std::vector<ObjectState>{ObjectState::Freezed, ObjectState::Loaded}))
      << "B's walk still freezes C, though C is current by now";
  run.Frames(1);
  EXPECT_EQ(controller->PendingBuilds(), 0u);
  EXPECT_EQ(Active(), (std::vector<IEnemySpawner*>{&S("B"), &S("C")})) << "both walks end on the room current now";
}

TEST_F(ThreeRooms, FullBuildLoadsEveryRoomAndItsListedObjects) {
  // Works at once, without the frame-by-frame walk: the checks follow with no frame run.
  controller->BuildFullMap();
  for (const char* name : {"A", "B", "C"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(R(name).GetState(), ObjectState::Loaded);
    EXPECT_EQ(S(name).states, std::vector<ObjectState>{ObjectState::Loaded});
  }
}

TEST(Rooms, ASpawnerTheRoomDoesNotListNeverHearsItsState) {
  WorldRun run;
  // The last argument leaves A's spawner out of the objects A passes its state to. Neither room is
  // adjacent to the other, so A is unloaded when B becomes current.
  run.Load(Json::array({RoomControllerObject({"A", "B"}), RoomObject("A", 1, 0, {}, false), RoomObject("B", 2, 20, {})}));
  auto& controller = run.Get<RoomsController>("RoomController");
  controller.ChangeCurrentRoom(run.Get<Room>("B"));
  run.Frames(3);
  EXPECT_EQ(run.Get<Room>("A").GetState(), ObjectState::Unloaded);
  EXPECT_TRUE(run.Get<TestSpawner>("A/Spawner").states.empty()) << "it keeps running";
  ASSERT_EQ(controller.GetActiveSpawners().size(), 1u) << "still the room's spawner for the prey search";
}

// The slime walking from room 1 into room 2 through the room volumes.
TEST(Rooms, WalkingIntoARoomMakesItCurrentOnceAndOnlyForThePlayer) {
  WorldRun run;
  run.AddSlimeProperties(10.0f);
  Json stranger = {{"name", "Stranger"},
                   {"position", {20, 0, 0}},
                   {"components", {{{"type", "Rigidbody"}}, {{"type", "SphereCollider"}}}}};
  run.Load(Json::array({RoomControllerObject({"A", "B"}), RoomObject("A", 1, 0, {"B"}), RoomObject("B", 2, 20, {"A"}),
                        testing::SlimeObject(), stranger}));
  auto& controller = run.Get<RoomsController>("RoomController");
  int changes = 0;
  // Room A became current while the scene loaded, before this subscription, so the count starts at
  // 0 and the walk into B brings it to 1.
  Connection c = controller.OnBuildCompleted.Subscribe([&](Room&) { ++changes; });
  run.Frames(5);
  EXPECT_EQ(changes, 0) << "an untagged body inside room B changes nothing";
  ASSERT_EQ(controller.GetCurrentRoom(), &run.Get<Room>("A")) << "a fresh save starts in room 1";

  run.engine.GetInput().SetJoystick({1, 0});
  run.Seconds(3.0);
  EXPECT_GT(run.Object("Slime").transform().Position().x, 10.5f);
  EXPECT_EQ(controller.GetCurrentRoom(), &run.Get<Room>("B"));
  EXPECT_EQ(changes, 1) << "still inside B: no second change";
  EXPECT_EQ(run.engine.Store().GetInt("playerRoomSaveID"), 2);
}

// The volumes of A and B touch at x = 10. Brushing B's volume makes B current; turning back, the slime
// never left A's volume, so A gets no enter: leaving B must hand the room back to A.
TEST(Rooms, BrushingTheNextRoomAtTheBoundaryAndTurningBackLeavesTheSlimeInItsOwnRoom) {
  WorldRun run;
  run.AddSlimeProperties(5.0f);
  run.Load(Json::array({RoomControllerObject({"A", "B"}), RoomObject("A", 1, 0, {"B"}), RoomObject("B", 2, 20, {"A"}),
                        testing::SlimeObject()}));
  auto& controller = run.Get<RoomsController>("RoomController");
  Room& a = run.Get<Room>("A");
  Room& b = run.Get<Room>("B");
  run.Frames(5);
  ASSERT_EQ(controller.GetCurrentRoom(), &a);
  Transform& slime = run.Object("Slime").transform();
  // The limit of 500 frames keeps a blocked slime from hanging the test; the checks after the call
  // then fail instead. The joystick is released at the end so that the slime does not walk on
  // during the frames that follow.
  auto walkUntil = [&](float joystickX, auto reached) {
    run.engine.GetInput().SetJoystick({joystickX, 0});
    for (int i = 0; i < 500 && !reached(slime.Position().x); ++i) run.Frames(1);
    run.engine.GetInput().SetJoystick({0, 0});
  };

  // Over and back twice: the second crossing shows the hand-back leaves B able to take over again.
  for (int crossing = 0; crossing < 2; ++crossing) {
    SCOPED_TRACE(crossing);
    walkUntil(1.0f, [](float x) { return x > 9.7f; });
    // If the centre crossed x = 10, this would no longer be the case of a slime that merely
    // brushes B.
    ASSERT_LT(slime.Position().x, 10.0f) << "the slime's centre stays in A";
    run.Frames(2);
    EXPECT_EQ(controller.GetCurrentRoom(), &b) << "the slime's edge entered B";
    // A sends no enter on the way back, so the change has to come from the slime leaving B's
    // volume.
    walkUntil(-1.0f, [](float x) { return x < 5.0f; });
    run.Frames(2);
    EXPECT_EQ(controller.GetCurrentRoom(), &a) << "back deep in A";
    EXPECT_TRUE(a.GetPlayerHere());
    EXPECT_FALSE(b.GetPlayerHere());
    EXPECT_EQ(run.engine.Store().GetInt("playerRoomSaveID"), 1);
  }

  // Walking right through B and back still changes the room by the enters alone.
  walkUntil(1.0f, [](float x) { return x > 15.0f; });
  EXPECT_EQ(controller.GetCurrentRoom(), &b);
  walkUntil(-1.0f, [](float x) { return x < 5.0f; });
  EXPECT_EQ(controller.GetCurrentRoom(), &a);
}

// Rooms A (Id 1) and B (Id 2), the slime, and the map loader, over a store that may hold a saved room.
struct SavedRun {
  // The key is written before Load because the saved room is restored during loading. The slime is
  // placed at (5, 0, 5), away from both spawn points, so its later position shows that it was
  // moved.
  explicit SavedRun(std::optional<int> saved) {
    if (saved) store.SetInt("playerRoomSaveID", *saved);
    run.AddSlimeProperties();
    run.Load(Json::array({RoomControllerObject({"A", "B"}), RoomObject("A", 1, 0, {"B"}), RoomObject("B", 2, 20, {"A"}),
                          testing::SlimeObject({5, 0, 5}), {{"name", "Map"}, {"components", {{{"type", "MapLoader"}}}}}}));
  }
  MemoryKeyValueStore store;
  WorldRun run{&store};
};

TEST(Registrator, AMissingOrUnknownSavedRoomStartsInRoomOneAndOverwritesTheKey) {
  for (std::optional<int> saved : {std::optional<int>(), std::optional<int>(7)}) {
    SCOPED_TRACE(saved ? *saved : -1);
    LogCapture log;
    SavedRun saves(saved);
    WorldRun& run = saves.run;
    MemoryKeyValueStore& store = saves.store;
    EXPECT_EQ(run.Get<RoomsController>("RoomController").GetCurrentRoom(), &run.Get<Room>("A"));
    EXPECT_EQ(store.GetInt("playerRoomSaveID"), 1);
    EXPECT_EQ(run.Object("Slime").transform().Position(), glm::vec3(1, 0, 2)) << "on room 1's spawn point";
    // Both cases fall back to room 1, but the warning belongs to the unknown id 7 alone; a missing
    // key is a normal first start.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "Saved room 7 does not exist"), saved.has_value());
  }
}

TEST(Registrator, TheSavedRoomComesBackAndTheMapLoaderRestoresItAgainASecondAfterTheFullBuild) {
  SavedRun saves(2);
  WorldRun& run = saves.run;
  auto& controller = run.Get<RoomsController>("RoomController");
  EXPECT_EQ(controller.GetCurrentRoom(), &run.Get<Room>("B"));
  EXPECT_EQ(run.Object("Slime").transform().Position(), glm::vec3(21, 0, 2));

  // B is current and A is adjacent to it, so an ordinary build would freeze A. Finding it loaded
  // shows that the full build ran.
  run.Frames(1);  // scene start: the full build
  EXPECT_EQ(run.Get<Room>("A").GetState(), ObjectState::Loaded);
  run.Frames(5);
  EXPECT_EQ(run.Get<Room>("A").GetState(), ObjectState::Loaded)
      << "the creation-time build had done A before the full build loaded it again";
  // A copy, since the spawner goes on recording. The restore makes B current again, and its build
  // freezes A, which adds exactly one state within the next second.
  std::vector<ObjectState> before = run.Get<TestSpawner>("A/Spawner").states;
  run.Seconds(1.0);
  std::vector<ObjectState> after = run.Get<TestSpawner>("A/Spawner").states;
  ASSERT_EQ(after.size(), before.size() + 1) << "one more build, from the map loader's restore";
  EXPECT_EQ(after.back(), ObjectState::Freezed);
  EXPECT_EQ(controller.GetCurrentRoom(), &run.Get<Room>("B"));
}

}  // namespace
}  // namespace gloop
