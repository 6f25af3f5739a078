#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "game/allies/AlliesFixture.h"
#include "game/enemies/AIController.h"
#include "game/enemies/EnemySO.h"
#include "game/progression/PropertyChild.h"
#include "game/spawning/AISpawnerInZone.h"

namespace gloop::testing {
namespace {

// Counts the moves an ally is asked for.
class CountingMovement : public Component, public IAllieMovement {
  GLOOP_COMPONENT(CountingMovement)
 public:
  void Init(AllieController&) override { ++inits; }
  // Keeps the frame number rather than a bare count, so the test can check the spacing between
  // moves as well as how many there were.
  void Move() override { moveFrames.push_back(engine().Time().FrameCount()); }
  int inits = 0;
  std::vector<uint64_t> moveFrames;
};

TEST(AllieController, MovesOnEveryFifthFrameAfterTheFirstFive) {
  AlliesRun run;
  run.engine.ComponentTypes().Register<CountingMovement>();
  run.Load(Json::array({{{"name", "Ally"}, {"components", {{{"type", "CountingMovement"}}, {{"type", "AllieController"}}}}}}));
  // The number of the next frame to run. The 16 frames are first to first + 15, so the third
  // expected move falls on the last of them and one frame fewer would miss it.
  uint64_t first = run.engine.Time().FrameCount() + 1;
  run.Frames(16);
  auto& movement = run.Get<CountingMovement>("Ally");
  EXPECT_EQ(movement.inits, 1);
  EXPECT_EQ(movement.moveFrames, (std::vector<uint64_t>{first + 5, first + 10, first + 15}));
}

TEST(AllyEntitiesController, KillersGoOnePerListedRoomAndNoFurther) {
  AlliesRun run;
  PlayerProperty& killers = run.Property("FarmingMinionAmount");
  killers.PropertyValue = 2.0f;
  PropertyChild& line = AddLine(run.engine, killers, "KillersLine");
  // LoadBase merges these fields over its own, so this Rooms list replaces the default one that
  // holds only Base.
  run.LoadBase(0, {10, 0, 0}, {{"Rooms", {"Base", "Lab", "Vault"}}},
               {AlliesRun::AllyRoom("Lab", 2, 40.0f, 1), AlliesRun::AllyRoom("Vault", 3, 80.0f, 2)});
  run.Frames(1);
  ASSERT_EQ(run.Allies().Killers().size(), 2u) << "two bought before the scene started";
  // Five more upgrades: only the third room is left.
  for (int n = 0; n < 5; ++n) line.OnValueChanged.Raise();
  run.Frames(1);
  const auto& made = run.Allies().Killers();
  ASSERT_EQ(made.size(), 3u);
  // The count of rooms already served. Two killers at the start plus five upgrades would ask for
  // seven, but it stops at the list's length of three.
  EXPECT_EQ(run.Allies().iterator, 3);
  const char* rooms[] = {"Base", "Lab", "Vault"};
  for (size_t n = 0; n < made.size(); ++n) {
    SCOPED_TRACE(rooms[n]);
    AllieController& killer = *made[n].Get();
    EXPECT_EQ(killer.CurrentRoom.Get(), &run.Get<Room>(rooms[n]));
    EXPECT_EQ(killer.gameObject().GetComponent<NavigationAllieMove>()->CurrentRoom(), killer.CurrentRoom.Get());
    glm::vec3 point = run.Object(std::string(rooms[n]) + "/CourierPoint").transform().Position();
    // Ally moves start only after five frames, and at most two have run, so each killer still
    // stands where it was made: x = 2, 42 and 82 for the three rooms.
    EXPECT_LT(glm::distance(killer.transform().Position(), point), 0.01f);
    // The StopDistance of the killer template has to reach the agent.
    EXPECT_FLOAT_EQ(killer.gameObject().GetComponent<NavMeshAgent>()->stoppingDistance, 1.5f);
  }
  EXPECT_EQ(run.Allies().Couriers().size(), 1u) << "killer upgrades make no couriers";
}

TEST(AllyEntitiesController, CourierUpgradesAddOneCourierEachAndAnEmptyRoomListIsNoCrash) {
  AlliesRun run;
  PlayerProperty& couriers = run.Property("CourierMinionAmount");
  // A fractional count rounds up: 0 and 1 are below 1.5, so two couriers are made, and 2 is not.
  couriers.PropertyValue = 1.5f;
  PropertyChild& line = AddLine(run.engine, couriers, "CouriersLine");
  run.LoadBase(0, {10, 0, 0}, {{"Rooms", Json::array()}});
  run.Frames(1);
  ASSERT_EQ(run.Allies().Couriers().size(), 2u) << "made while fewer than 1.5";
  // No frame runs between this and the next check: the courier is made inside the event itself.
  line.OnValueChanged.Raise();
  ASSERT_EQ(run.Allies().Couriers().size(), 3u);
  EXPECT_EQ(run.Allies().Couriers().back()->CurrentRoom.Get(), nullptr);
  glm::vec3 point = run.Object("Base/CourierPoint").transform().Position();
  // Without a listed room the courier has no CurrentRoom, yet it still appears at the courier
  // point of Base, the room LoadBase made current.
  EXPECT_LT(glm::distance(run.Allies().Couriers().back()->transform().Position(), point), 0.01f);
}

TEST(AllyEntitiesController, AHugeCountIsCapped) {
  AlliesRun run;
  run.Property("CourierMinionAmount").PropertyValue = 1e9f;
  // Has to exist before LoadBase so that a warning logged while the allies are first made is
  // caught.
  LogCapture log;
  run.LoadBase(0, {10, 0, 0});
  run.Frames(1);
  EXPECT_EQ(run.Allies().Couriers().size(), size_t(AllyEntitiesController::kMaxAlliesAtStart));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "courier count"));
}

// A killer in a room whose zone holds enemies placed by hand.
struct KillerRun : AlliesRun {
  KillerRun() {
    auto& kind = static_cast<EnemySO&>(engine.Assets().Add("Enemies/Scientist", std::make_unique<EnemySO>()));
    kind.Key = "Scientist";
    kind.EnemyTemplate.path = "Enemies/Scientist";
    // Gives the four enemies that the hunting test places by index.
    kind.CountEnemies = 4.0f;
    kind.MaxHealth = 50.0f;
    kind.Weight = 1.0f;
    kind.SpawnTime = 1000.0f;  // no enemy comes back during a test
    engine.Templates().Add("Enemies/Scientist", Json::parse(R"({"name": "Scientist", "components": [
        {"type": "Animator"}, {"type": "EntityHealth"}, {"type": "AIController"}]})"));
    // Exactly one killer and no couriers, so Killer() has a single object to return. front() on an
    // empty list would be undefined behaviour.
    Property("FarmingMinionAmount").PropertyValue = 1.0f;
    Property("CourierMinionAmount").PropertyValue = 0.0f;
    Json zone = {{"name", "Zone"},
                 {"position", {0, 0, 0}},
                 {"components",
                  {{{"type", "AISpawnerInZone"},
                    {"fields",
                     {{"EnemiesObjectsContent", "Enemies"},
                      {"meshSize", {2, 0, 2}},
                      {"EntityTemplates", {{{"EntityTemplate", "Enemies/Scientist"}, {"Weight", 1}}}}}}}}}};
    // Hunt is the only listed room, so the killer goes there, and it is the room that names Zone
    // as its spawner. It lies at x = 0 like Base, which puts its courier point at (2, 0, 3). The
    // slime is kept far off at (100, 0, 100).
    LoadBase(0, {100, 0, 100}, {{"Rooms", {"Hunt"}}},
             {{{"name", "Enemies"}}, zone, AllyRoom("Hunt", 2, 0.0f, 0, {"Zone"})});
    Frames(1);
    // A snapshot taken once. The test goes on using these pointers after it deactivates the
    // enemies, when a fresh list of active ones would no longer hold them.
    enemies = Get<AISpawnerInZone>("Zone").GetActiveEntities();
  }
  AllieController& Killer() { return *Allies().Killers().front().Get(); }
  RecordingTentacleOwner& Tentacles() { return *Killer().gameObject().GetComponent<RecordingTentacleOwner>(); }
  NavigationAllieMove& Walk() { return *Killer().gameObject().GetComponent<NavigationAllieMove>(); }
  std::vector<AIController*> enemies;
};

TEST(NavigationAllieMove, HuntsTheNearestFreeActiveEnemyOfItsRoom) {
  KillerRun run;
  ASSERT_EQ(run.enemies.size(), 4u);
  // The killer stands at the courier point (2, 0, 3); enemies placed at known distances from it.
  const glm::vec3 places[] = {{2, 0, 9}, {2, 0, 5}, {2, 0, 4}, {2, 0, 7}};
  // From (2, 0, 3) the distances are 6, 2, 1 and 4. With index 2 taken, index 1 at distance 2 is
  // the expected prey.
  for (size_t n = 0; n < 4; ++n) run.enemies[n]->transform().SetPosition(places[n]);
  run.enemies[2]->SetTargeted(true);  // the nearest is already someone's prey
  run.Frames(6);
  ASSERT_EQ(run.Tentacles().targets.size(), 1u);
  EXPECT_EQ(run.Tentacles().targets[0], run.enemies[1]);
  EXPECT_EQ(run.Walk().CurrentAttackedEnemy(), run.enemies[1]);

  // Its prey gone (eaten, back in the pool): the next search skips what is inactive or taken.
  run.enemies[1]->SetTargeted(true);
  run.enemies[1]->gameObject().SetActive(false);
  // Moves come every fifth frame, so five frames hold exactly one. Index 1 is now inactive and
  // index 2 still taken, which leaves index 3 at 4 units ahead of index 0 at 6.
  run.Frames(5);
  ASSERT_EQ(run.Tentacles().targets.size(), 2u);
  EXPECT_EQ(run.Tentacles().targets[1], run.enemies[3]);
  run.Frames(10);
  EXPECT_EQ(run.Tentacles().targets.size(), 2u) << "no new search while the prey is in play";

  // Nothing left: the tentacle owner is told there is no prey.
  run.enemies[0]->gameObject().SetActive(false);
  // Index 2 stays active but is still marked as targeted, so a room whose one active enemy is
  // taken also counts as having no prey.
  run.enemies[3]->gameObject().SetActive(false);
  run.Frames(5);
  ASSERT_EQ(run.Tentacles().targets.size(), 3u);
  EXPECT_EQ(run.Tentacles().targets[2], nullptr);
  EXPECT_EQ(run.Walk().CurrentAttackedEnemy(), nullptr);
}

}  // namespace
}  // namespace gloop::testing
