#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/AssetDatabase.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "game/allies/AlliesFixture.h"
#include "game/persistence/SavedKeys.h"

namespace gloop::testing {
namespace {

constexpr int64_t kSecond = DateTime::TicksPerSecond;

// Steps until `done` holds; the seconds it took, or -1 after `limit` seconds.
double SecondsUntil(AlliesRun& run, const std::function<bool()>& done, double limit = 30.0) {
  for (int n = 0; n <= int(limit / kStep); ++n) {
    if (done()) return n * kStep;
    run.Frames(1);
  }
  return -1.0;
}

CourierView OnlyCourier(AlliesRun& run) {
  EXPECT_EQ(run.Allies().Couriers().size(), 1u);
  return CourierView(*run.Allies().Couriers().front().Get());
}

TEST(CourierAllyMovement, RestsHiddenThenFetchesAShareAfterTheRoomCooldownAndVanishesAtHome) {
  MemoryKeyValueStore store;
  AlliesRun run(&store);
  run.LoadBase(2, {10, 0, 0});
  run.Seconds(3.0);
  CourierView courier = OnlyCourier(run);
  glm::vec3 home = run.Object("Base/CourierPoint").transform().Position();

  // Resting: hidden at home, the cooldown (level 2 x 3 s) pushed forward on every move.
  EXPECT_FALSE(courier.Visible());
  EXPECT_TRUE(courier.movement.OnSpawnPoint);
  EXPECT_EQ(courier.State(), CourierAllyMovement::kStateLeaving);
  EXPECT_LT(glm::distance(courier.Position(), home), 0.01f);
  int64_t ahead = courier.movement.SpawnTime - run.NowTicks();
  EXPECT_GT(ahead, 6 * kSecond - kSecond / 5);
  EXPECT_LE(ahead, 6 * kSecond);
  EXPECT_EQ(store.GetString(SavedKeys::CourierSpawnTime), std::to_string(courier.movement.SpawnTime));

  // The first catch starts the wait: the courier appears once the cooldown of the last move home is over.
  run.Loot(40, 10);
  int64_t due = courier.movement.SpawnTime;
  double appear = SecondsUntil(run, [&] { return courier.State() == CourierAllyMovement::kStateAppearing; });
  ASSERT_GE(appear, 0.0);
  EXPECT_GE(run.NowTicks(), due);
  EXPECT_LE(run.NowTicks() - due, kSecond / 5) << "a move every fifth frame";
  EXPECT_FALSE(courier.Visible());

  // Shown 3 s after the appear animation started, then runs to the slime and takes its share.
  EXPECT_NEAR(SecondsUntil(run, [&] { return courier.Visible(); }), 3.0, 0.03);
  EXPECT_TRUE(courier.movement.ReadyToGo());
  ASSERT_GE(SecondsUntil(run, [&] { return courier.movement.PathIsCreated(); }), 0.0);
  EXPECT_EQ(courier.State(), CourierAllyMovement::kStateRunning);
  EXPECT_FALSE(courier.movement.OnSpawnPoint);
  EXPECT_LE(glm::distance(courier.Position(), glm::vec3(10, 0, 0)), 2.0f);
  EXPECT_EQ(run.Inventory().GetValue(CurrencyType::Brain), 20u) << "carrying capacity 5 of a load of 10";
  EXPECT_EQ(run.PlayerCargo().Capacity(), 5);

  // Home again: leaving, hidden 1.5 s later, and the next trip waits for the cooldown again.
  ASSERT_GE(SecondsUntil(run, [&] { return courier.movement.OnSpawnPoint; }), 0.0);
  EXPECT_EQ(courier.State(), CourierAllyMovement::kStateLeaving);
  EXPECT_FALSE(courier.movement.PathIsCreated());
  EXPECT_TRUE(courier.Visible());
  EXPECT_NEAR(SecondsUntil(run, [&] { return !courier.Visible(); }), 1.5, 0.03);
  EXPECT_FALSE(courier.movement.Spawned());
  EXPECT_GT(courier.movement.SpawnTime, run.NowTicks() + 4 * kSecond);
  run.Seconds(4.0);
  EXPECT_NE(courier.State(), CourierAllyMovement::kStateAppearing) << "the rest of the load waits for the cooldown";
  EXPECT_EQ(run.Inventory().GetValue(CurrencyType::Brain), 20u);
}

TEST(CourierAllyMovement, RoomLevelZeroHasNoCooldownBetweenTrips) {
  AlliesRun run;
  run.LoadBase(0, {10, 0, 0});
  run.Seconds(2.0);
  CourierView courier = OnlyCourier(run);
  run.Loot(40, 10);
  EXPECT_LE(SecondsUntil(run, [&] { return courier.State() == CourierAllyMovement::kStateAppearing; }), 0.1);
}

TEST(CourierAllyMovement, ASlimeThatUnloadedMeanwhileGivesNothingAndTheCourierGoesHome) {
  AlliesRun run;
  // The slime stands within 2 units of the courier point: the courier reaches it on its first run.
  run.LoadBase(0, {2, 0, 4.5f});
  run.Seconds(2.0);
  CourierView courier = OnlyCourier(run);
  run.Loot(40, 10);
  ASSERT_GE(SecondsUntil(run, [&] { return courier.movement.ReadyToGo(); }), 0.0);
  run.PlayerCargo().UnloadingToInventory();
  uint64_t before = run.Inventory().GetValue(CurrencyType::Brain);
  run.Seconds(0.2);
  EXPECT_FALSE(courier.movement.PathIsCreated());
  EXPECT_EQ(run.Inventory().GetValue(CurrencyType::Brain), before);
  EXPECT_TRUE(courier.movement.OnSpawnPoint);
  EXPECT_EQ(courier.State(), CourierAllyMovement::kStateLeaving);
}

TEST(CourierAllyMovement, TwoCouriersEachTakeUpToTheirCapacity) {
  AlliesRun run;
  run.Property("CourierMinionAmount").PropertyValue = 2.0f;
  run.LoadBase(0, {10, 0, 0});
  run.Seconds(2.0);
  ASSERT_EQ(run.Allies().Couriers().size(), 2u);
  CourierView first(*run.Allies().Couriers()[0].Get());
  CourierView second(*run.Allies().Couriers()[1].Get());
  run.Loot(40, 10);
  ASSERT_GE(SecondsUntil(run, [&] { return first.movement.PathIsCreated() && second.movement.PathIsCreated(); }), 0.0);
  // The first takes 5 of a load of 10 (half the brains); the second can carry the whole rest.
  EXPECT_EQ(run.Inventory().GetValue(CurrencyType::Brain), 40u);
  EXPECT_EQ(run.PlayerCargo().Capacity(), 0);
}

TEST(CourierAllyMovement, StoredSpawnTimeIsReadOnStart) {
  struct Case {
    const char* name;
    std::function<std::string(int64_t now)> stored;
    bool waits;  // for the stored time rather than going at once
    bool warns;
  };
  const Case cases[] = {
      {"a cooldown left from the last run", [](int64_t now) { return std::to_string(now + 60 * kSecond); }, true, false},
      {"a time already past", [](int64_t now) { return std::to_string(now - kSecond); }, false, false},
      {"damaged text", [](int64_t) { return std::string("12 o'clock"); }, false, true},
      {"empty text", [](int64_t) { return std::string(); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryKeyValueStore store;
    AlliesRun run(&store);
    store.SetString(SavedKeys::CourierSpawnTime, c.stored(run.NowTicks()));
    LogCapture log;
    run.LoadBase(0, {10, 0, 0});
    // The cargo survived the restart, so no step home rewrites the time before the first trip.
    run.Loot(40, 10);
    run.Seconds(1.0);
    CourierView courier = OnlyCourier(run);
    EXPECT_EQ(courier.movement.Spawned(), !c.waits);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "CourierSpawnTime;"), c.warns);
  }
}

TEST(CourierAllyMovement, AFirstStartStoresZero) {
  MemoryKeyValueStore store;
  AlliesRun run(&store);
  run.LoadBase(0, {10, 0, 0});
  run.Loot(40, 10);
  run.Frames(2);
  EXPECT_EQ(store.GetString(SavedKeys::CourierSpawnTime), "0");
  EXPECT_EQ(OnlyCourier(run).movement.SpawnTime, 0);
}

}  // namespace
}  // namespace gloop::testing
