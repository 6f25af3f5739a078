/*
 * Exercises a zone spawner that fills a pool of enemies, brings eaten ones back as time passes,
 * and keeps its last spawn time and live count in a key-value store. Tests usually add a kind,
 * build a zone from it, run one frame to fill the pool, then eat enemies and move the clock.
 * Results are read both from the pool, where eaten enemies remain as inactive entries, and from
 * the store, whose keys carry the key of the zone's first kind. Values that stand for an earlier
 * run must be stored before the first frame.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/EnemyTypesValues.h"
#include "game/enemies/EntityHealModefire_ZoneEntityModifier.h"
#include "game/persistence/SavedKeys.h"
#include "game/spawning/AISpawnerInZone.h"
#include "game/spawning/SpawnZoneUITimerHandler.h"

namespace gloop {
namespace {

using testing_support::EnemyFixture;
using testing_support::KindDef;

// Kept apart from the run so a second start of the game can read what the first one stored.
struct SavedStore {
  MemoryKeyValueStore saved;
};

// The order of the base classes matters: the store is built before the engine and destroyed after
// it, so the pointer given to SetStore stays valid for the engine's whole life.
class AISpawnerInZoneTest : public SavedStore, public EnemyFixture {
 protected:
  AISpawnerInZoneTest() {
    engine.SetStore(&saved);
    AddTemplate("Enemies/Scientist");
    content = &scene.CreateObject("Enemies");
  }

  // The order of the kinds counts, since the first one names the keys in the store. Zones get the
  // names Zone1, Zone2 and so on. Fields can still be changed on the returned zone until a frame
  // or a state change makes its pool.
  AISpawnerInZone& Zone(std::vector<std::pair<EnemySO*, int>> kinds, glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
    GameObject& object = scene.CreateObject("Zone" + std::to_string(++_zones));
    object.transform().SetPosition(at);
    auto* zone = object.AddComponent<AISpawnerInZone>();
    zone->EnemiesObjectsContent = ObjectRef{content->Id()};
    for (auto [kind, weight] : kinds) zone->EntityTemplates.push_back({.EntityTemplate = {kind}, .Weight = weight});
    return *zone;
  }
  // Counts enemies in play. GetEntities also holds eaten and hidden ones, so its size alone says
  // nothing about how many are alive.
  static int Active(const AISpawnerInZone& zone) {
    int n = 0;
    for (auto& ref : zone.GetEntities()) n += ref.Get()->gameObject().ActiveSelf() ? 1 : 0;
    return n;
  }
  // Eats `count` active enemies of the zone through the real death chain.
  void Eat(AISpawnerInZone& zone, int count) {
    for (auto& ref : zone.GetEntities()) {
      // When the zone has fewer active enemies than asked for, the loop simply ends after the last
      // of them.
      if (count == 0) break;
      AIController* ai = ref.Get();
      // An eaten enemy stays in the pool switched off; without this skip it would die a second
      // time and use up part of the count.
      if (!ai->gameObject().ActiveSelf()) continue;
      ai->Health()->EventSystem()->triggerOnDeath(true);
      --count;
    }
  }
  // Frames of a quarter second: game time and the wall clock move together.
  void Seconds(double seconds) {
    // The small addend keeps a product that lands just under a whole number from losing a frame.
    // 29.5 seconds give 118 frames and 0.25 gives one; anything short of a quarter second is
    // dropped.
    for (int n = 0; n < int(seconds * 4.0 + 1e-9); ++n) engine.Frame(0.25);
  }
  std::string Stored(const std::string& key) { return saved.GetString(key); }

  GameObject* content = nullptr;

 private:
  int _zones = 0;
};

TEST_F(AISpawnerInZoneTest, TheFirstRunSpawnsTheWholePoolInsideTheRectangleAndStoresTheSpawnTime) {
  EnemySO& kind = AddKind({.countEnemies = 8.0f, .spawnTime = 30.0f});
  AISpawnerInZone& zone = Zone({{&kind, 1}}, {10.0f, 2.0f, 20.0f});
  zone.transform().SetLocalScale({2.0f, 1.0f, 3.0f});
  // The rectangle is the mesh size times the scale, centred on the zone. In x, 10 * 2 = 20 around
  // 10 gives 0 to 20; in z, 10 * 3 = 30 around 20 gives 5 to 35.
  zone.meshSize = {10.0f, 0.0f, 10.0f};
  engine.Frame(0.02);
  EXPECT_EQ(zone.CountEntitiesInCurrentZone(), 8);
  EXPECT_EQ(zone.GetEntities().size(), 8u);
  EXPECT_EQ(Active(zone), 8);
  EXPECT_EQ(zone.GetActiveEntities().size(), 8u);
  Sides sides = zone.GetSidesInfo();
  EXPECT_EQ(sides.x, (std::pair{0.0f, 20.0f}));
  EXPECT_EQ(sides.z, (std::pair{5.0f, 35.0f}));
  for (auto& ref : zone.GetEntities()) {
    AIController* ai = ref.Get();
    glm::vec3 p = ai->transform().Position();
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.x, 20.0f);
    EXPECT_GE(p.z, 5.0f);
    EXPECT_LE(p.z, 35.0f);
    // Enemies hang under the shared content object, not under the zone that made them.
    EXPECT_EQ(ai->gameObject().Parent(), content);
    EXPECT_EQ(ai->Spawner(), &zone);
    EXPECT_EQ(ai->Player(), slime) << "zone enemies with the zone patrol get the player";
    EXPECT_EQ(ai->Transactions, kind.Transactions);
    EXPECT_EQ(ai->gameObject().GetComponent<EntityHealModefire_ZoneEntityModifier>()->ZoneSpawner.Get(), &zone);
  }
  // Only the form is checked here: the stored text must parse back into a time.
  EXPECT_TRUE(DateTime::ParseRoundTrip(Stored("lastClaimedTimeScientist")).has_value());
  EXPECT_EQ(saved.GetInt("lastSavedCountEnemiesScientist"), 8);
}

TEST_F(AISpawnerInZoneTest, AZoneGainsOneEnemyPerPeriodUntilItIsFull) {
  EnemySO& kind = AddKind({.countEnemies = 8.0f, .spawnTime = 30.0f});
  AISpawnerInZone& zone = Zone({{&kind, 1}});
  engine.Frame(0.25);
  Eat(zone, 3);
  EXPECT_EQ(Active(zone), 5);
  // Each death lowers the stored count at once: 8 - 3 = 5, with no frame in between.
  EXPECT_EQ(saved.GetInt("lastSavedCountEnemiesScientist"), 5);
  std::vector<int> alive;
  // Each round looks just before the period ends and again at its end. The pairs read 5 then 6, 6
  // then 7, 7 then 8, and the last two rounds stay at 8 because the pool is full.
  for (int period = 0; period < 5; ++period) {
    Seconds(29.5);
    alive.push_back(Active(zone));
    Seconds(0.5);
    alive.push_back(Active(zone));
  }
  EXPECT_EQ(alive, (std::vector<int>{5, 6, 6, 7, 7, 8, 8, 8, 8, 8}));
}

TEST_F(AISpawnerInZoneTest, AnExpiringZoneRefillsWholeOnlyAfterItsLastEnemyWasEaten) {
  EnemySO& kind = AddKind({.countEnemies = 3.0f, .spawnTime = 30.0f, .expiringAll = true});
  AISpawnerInZone& zone = Zone({{&kind, 1}});
  GameObject& timer = scene.CreateObject("Timer");
  zone.canvasTimer = ObjectRef{timer.Id()};
  auto* label = timer.AddComponent<Text>();
  // A text the timer would not produce by itself, so the zeros at the end prove that the label was
  // written to.
  label->SetText("99:99:99");
  auto* text = timer.AddComponent<SpawnZoneUITimerHandler>();
  zone._spawnZoneUITimerHandler = Ref<SpawnZoneUITimerHandler>(&scene, text->Id(), text);
  engine.Frame(0.25);
  Eat(zone, 2);
  // Three whole periods pass, which would refill an ordinary zone of this size; here the one
  // survivor holds the refill back.
  Seconds(90);
  EXPECT_EQ(Active(zone), 1) << "nothing comes back while one is left";
  Eat(zone, 1);
  EXPECT_EQ(Active(zone), 0);
  Seconds(0.25);
  EXPECT_EQ(Active(zone), 0) << "the refill waits for the period boundary";
  // A full period's length is sure to contain the next boundary, wherever the last death fell. All
  // three enemies then return together, not one by one.
  Seconds(30);
  EXPECT_EQ(Active(zone), 3);
  EXPECT_FALSE(timer.ActiveSelf());
  EXPECT_EQ(text->TimerText(), "00:00:00");
  EXPECT_EQ(label->GetText(), "00:00:00") << "the display ends hidden and reset";
}

// The first UpdateTimer call marks the start, and later calls show the given length less the time
// since then: 90 - 61 = 29 seconds. After SetDefaultState the next call starts afresh, so 3700
// seconds show as 1 hour, 1 minute and 40 seconds; with the old start still in force it would read
// 01:00:39.
TEST_F(AISpawnerInZoneTest, TheZoneTimerCountsDownFromItsFirstCall) {
  auto* text = scene.CreateObject("Timer").AddComponent<SpawnZoneUITimerHandler>();
  text->UpdateTimer(90.0f);
  EXPECT_EQ(text->TimerText(), "00:01:30");
  Seconds(61);
  text->UpdateTimer(90.0f);
  EXPECT_EQ(text->TimerText(), "00:00:29");
  text->SetDefaultState();
  text->UpdateTimer(3700.0f);
  EXPECT_EQ(text->TimerText(), "01:01:40") << "a reset forgets the start";
}

TEST_F(AISpawnerInZoneTest, AnUnloadedRoomRegeneratesOnePerPeriodWhileAway) {
  EnemySO& kind = AddKind({.countEnemies = 8.0f, .spawnTime = 30.0f});
  AISpawnerInZone& zone = Zone({{&kind, 1}});
  engine.Frame(0.25);
  Eat(zone, 6);
  // Sets the last spawn to this moment, so that the time away is measured from here and the
  // arithmetic below comes out exact.
  saved.SetString("lastClaimedTimeScientist", engine.Time().UtcNow().ToRoundTripString());
  zone.SetState(ObjectState::Unloaded);
  EXPECT_FALSE(zone.gameObject().ActiveSelf());
  EXPECT_EQ(Active(zone), 0);
  EXPECT_EQ(saved.GetInt("lastSavedCountEnemiesScientist"), 2);
  // Moves the clock without running a frame, so no period check takes place while the room is
  // away. 95 seconds hold three whole periods of 30.
  engine.VirtualClock()->AdvanceSeconds(95.0);
  // The restore happens inside this call, before any frame: the 2 stored enemies plus floor(95 /
  // 30) = 3 make 5.
  zone.SetState(ObjectState::Freezed);
  EXPECT_EQ(Active(zone), 5) << "2 stored + 3 regenerated";
  EXPECT_EQ(saved.GetInt("lastSavedCountEnemiesScientist"), 4) << "each restore step lowers the stored count after its spawn";
  // The restore left the stored spawn time alone, so the first period check still sees more than
  // 30 seconds gone, adds one enemy and writes the current time.
  engine.Frame(0.02);
  EXPECT_EQ(Active(zone), 6) << "the period check finds the last spawn 95 s old";
  DateTime stored = *DateTime::ParseRoundTrip(Stored("lastClaimedTimeScientist"));
  EXPECT_EQ(stored, engine.Time().UtcNow()) << "and restarts the period";
}

TEST_F(AISpawnerInZoneTest, LoadStatesShowHideAndRestoreTheZone) {
  EnemySO& kind = AddKind({.countEnemies = 4.0f, .spawnTime = 30.0f});
  AISpawnerInZone& zone = Zone({{&kind, 1}});
  engine.Frame(0.25);
  EXPECT_FALSE(zone.CanSpawn()) << "enemies wait in Idle until the room is loaded";
  zone.SetState(ObjectState::Loaded);
  EXPECT_TRUE(zone.CanSpawn());
  EXPECT_EQ(zone.GetState(), ObjectState::Loaded);
  // Leaves 3 in play and 3 in the store; the freeze below brings the zone back to its pool size of
  // 4 and no further.
  Eat(zone, 1);
  zone.SetState(ObjectState::Freezed);
  EXPECT_EQ(Active(zone), 4) << "freezing restores on top of the stored live count";
  zone.SetState(ObjectState::Unloaded);
  EXPECT_EQ(zone.GetState(), ObjectState::Unloaded);
  EXPECT_TRUE(zone.GetActiveEntities().empty());
  // The store holds the number in play before the unload hid them, although no enemy is active by
  // now.
  EXPECT_EQ(saved.GetInt("lastSavedCountEnemiesScientist"), 4);
  zone.SetState(ObjectState::Loaded);
  EXPECT_TRUE(zone.gameObject().ActiveSelf());
  EXPECT_EQ(Active(zone), 0) << "loading alone brings no enemy back";
  // Created only here, so the search below cannot match a message from the earlier state changes.
  LogCapture log;
  // A value outside the enum must leave everything as it was: the state stays Loaded and the zone
  // stays shown.
  zone.SetState(ObjectState(7));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unexpected enum value: 7")) << "logged, not thrown: no exception ends the game";
  EXPECT_EQ(zone.GetState(), ObjectState::Loaded);
  EXPECT_TRUE(zone.gameObject().ActiveSelf());
}

TEST_F(AISpawnerInZoneTest, AStateGivenBeforeSceneStartFindsThePoolMade) {
  EnemySO& kind = AddKind({.countEnemies = 4.0f});
  AISpawnerInZone& zone = Zone({{&kind, 1}});
  // Comes before any frame, so the pool has to be made inside this call. Otherwise the zone would
  // store 0 and a later restore would start from nothing.
  zone.SetState(ObjectState::Unloaded);
  EXPECT_EQ(zone.GetEntities().size(), 4u);
  EXPECT_EQ(Active(zone), 0);
  EXPECT_EQ(saved.GetInt("lastSavedCountEnemiesScientist"), 4) << "not a count of an empty pool";
}

// Weights decide the kind of each enemy but not the size of the pool, which is the sum of both
// counts: 200 + 200 = 400. With weights 1 and 3 the heavy kind should take about 3/4 of it, or
// 300. For independent picks the standard deviation is near 8.7, so a margin of 40 leaves plenty
// of room for chance.
TEST_F(AISpawnerInZoneTest, KindsArePickedByWeight) {
  EnemySO& light = AddKind({.key = "Scientist", .countEnemies = 200.0f});
  EnemySO& heavy = AddKind({.key = "FootballMan", .countEnemies = 200.0f});
  AISpawnerInZone& zone = Zone({{&light, 1}, {&heavy, 3}});
  engine.Frame(0.02);
  ASSERT_EQ(zone.GetEntities().size(), 400u);
  int heavies = 0;
  for (auto& ref : zone.GetEntities()) heavies += ref.Get()->EnemyData == &heavy ? 1 : 0;
  EXPECT_NEAR(heavies, 300, 40);
  EXPECT_EQ(zone.TimeKey(), "lastClaimedTimeScientist") << "the first entry's kind names the keys";
}

// 2.5 becomes 2, 3.5 becomes 4 and the negative count adds nothing, so the pool is 6. Rounding
// halves up would give 7, and letting the -2 through would give 4.
TEST_F(AISpawnerInZoneTest, PoolSizesRoundHalvesToEven) {
  EnemySO& a = AddKind({.key = "A", .countEnemies = 2.5f});
  EnemySO& b = AddKind({.key = "B", .countEnemies = 3.5f});
  EnemySO& c = AddKind({.key = "C", .countEnemies = -2.0f});
  AISpawnerInZone& zone = Zone({{&a, 1}, {&b, 1}, {&c, 1}});
  engine.Frame(0.02);
  EXPECT_EQ(zone.CountEntitiesInCurrentZone(), 6);
}

TEST_F(AISpawnerInZoneTest, TheTutorialZoneStopsOnceTheTutorialKillIsStoredAndIsEmptyNextStart) {
  EnemySO& kind = AddKind({.countEnemies = 3.0f, .spawnTime = 30.0f});
  AISpawnerInZone& zone = Zone({{&kind, 1}});
  zone.IsForTutorial = true;
  engine.Frame(0.25);
  Eat(zone, 1);
  saved.SetInt(SavedKeys::TutorialKill, 1);
  // Two periods go by with one place free, so an ordinary zone would be back at 3.
  Seconds(65);
  EXPECT_EQ(Active(zone), 2) << "no more spawns; those in play stay";

  // A second engine on the same store plays the next start of the game. It shares nothing else, so
  // types, template and kind have to be set up again before its zone can be made.
  Engine next;
  next.SetStore(&saved);
  RegisterHealthTypes(next);
  RegisterResourcesTypes(next);
  RegisterEnemiesTypes(next);
  RegisterSpawningTypes(next);
  next.Templates().Add("Enemies/Scientist", *engine.Templates().Get("Enemies/Scientist"));
  auto& again = static_cast<EnemySO&>(next.Assets().Add("Enemies/Scientist", std::make_unique<EnemySO>()));
  again.Key = "Scientist";
  again.EnemyTemplate.path = "Enemies/Scientist";
  again.CountEnemies = 3.0f;
  auto* tutorial = next.GetScene().CreateObject("Zone").AddComponent<AISpawnerInZone>();
  tutorial->IsForTutorial = true;
  tutorial->EntityTemplates.push_back({.EntityTemplate = {&again}, .Weight = 1});
  // The kill is already stored when this zone starts, so no pool is made at all, rather than one
  // made and hidden.
  next.Frame(0.25);
  EXPECT_TRUE(tutorial->GetEntities().empty());
}

TEST_F(AISpawnerInZoneTest, ZonesWhoseFirstKindIsTheSameShareOneTimerAndCount) {
  EnemySO& kind = AddKind({.countEnemies = 2.0f, .spawnTime = 30.0f});
  AISpawnerInZone& first = Zone({{&kind, 1}});
  AISpawnerInZone& second = Zone({{&kind, 1}});
  engine.Frame(0.25);
  Eat(first, 1);
  Eat(second, 1);
  // One enemy is still alive in each zone although the shared count has reached 0, so this number
  // does not tell how many are left in the two together.
  EXPECT_EQ(saved.GetInt("lastSavedCountEnemiesScientist"), 0) << "both zones take from the one shared count";
  // Two are alive and one period ends. The zone that spawns renews the common spawn time, and the
  // other then finds no full period behind it, so the total is 3 and not 4.
  Seconds(30.25);
  EXPECT_EQ(Active(first) + Active(second), 3) << "one period, one spawn between the two";
}

TEST_F(AISpawnerInZoneTest, AnUnreadableSpawnTimeCountsAsAbsentWithAWarning) {
  LogCapture log;
  saved.SetString("lastClaimedTimeScientist", "yesterday");
  // This count must be ignored along with the bad time: the zone fills up to 4 as on a first run
  // instead of starting with 1.
  saved.SetInt("lastSavedCountEnemiesScientist", 1);
  EnemySO& kind = AddKind({.countEnemies = 4.0f});
  AISpawnerInZone& zone = Zone({{&kind, 1}});
  engine.Frame(0.25);
  EXPECT_EQ(Active(zone), 4);
  EXPECT_EQ(log.Count("cannot be read"), 1u);
  EXPECT_TRUE(DateTime::ParseRoundTrip(Stored("lastClaimedTimeScientist")).has_value()) << "the next check writes a good one";
}

TEST_F(AISpawnerInZoneTest, ASpawnTimeInTheFutureHoldsTheZoneUntilTheClockPassesIt) {
  // The last spawn lies 100 seconds ahead, so the periods gone by are negative. -100 / 30 is about
  // -3.3 and rounds down to -4, which leaves 6 - 4 = 2; cutting off the fraction would leave 3.
  saved.SetString("lastClaimedTimeScientist", engine.Time().UtcNow().AddSeconds(100.0).ToRoundTripString());
  saved.SetInt("lastSavedCountEnemiesScientist", 6);
  EnemySO& kind = AddKind({.countEnemies = 8.0f, .spawnTime = 30.0f});
  AISpawnerInZone& zone = Zone({{&kind, 1}});
  engine.Frame(0.25);
  EXPECT_EQ(Active(zone), 2) << "6 stored + floor(-100 / 30) = 2";
  // The next spawn is due 100 + 30 = 130 seconds after the start. With the first frame this
  // reaches 129.25, still too early; the 1.5 seconds below carry it to 130.75.
  Seconds(129);
  EXPECT_EQ(Active(zone), 2);
  Seconds(1.5);
  EXPECT_EQ(Active(zone), 3);
}

TEST_F(AISpawnerInZoneTest, AZoneMadeAfterRemoteTuningUsesTheTunedKind) {
  EnemySO& kind = AddKind({.maxHealth = 60.0f, .speed = 5.0f, .countEnemies = 2.0f, .spawnTime = 30.0f});
  // The result is the number of kinds changed. The tuning writes into the existing kind object, so
  // the zone below, given the same pointer, starts with the new values; it must run before the
  // zone makes its pool.
  ASSERT_EQ(ApplyRemoteEnemies(engine, R"({"enemyTypes": [{"Key": "Scientist", "Speed": 7, "MaxHealth": 90,
      "CountEnemies": 5, "SpawnTime": 12, "Transactions": [{"Type": 4, "Value": 3}]}]})"),
            1);
  AISpawnerInZone& zone = Zone({{&kind, 1}});
  engine.Frame(0.25);
  EXPECT_EQ(zone.CountEntitiesInCurrentZone(), 5);
  EXPECT_EQ(zone.SpawnSpeed(), 12.0f);
  AIController* ai = zone.GetEntities()[0].Get();
  EXPECT_EQ(ai->Speed, 7.0f);
  EXPECT_EQ(ai->Health()->getMaxHealth(), 90.0f);
  EXPECT_EQ(ai->Transactions, (std::vector<Transaction>{{CurrencyType::GreenDNA, 3}}));
}

}  // namespace
}  // namespace gloop
