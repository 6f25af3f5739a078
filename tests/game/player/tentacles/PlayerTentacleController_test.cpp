/*
 * Checks how the player's controller looks for prey and hands it out to idle tentacles, and how it
 * reacts to changed properties. Tests place prey around the slime, run one search period and then
 * look at which tentacle has which target. A prey has to be within the catch radius, in view and
 * light enough for the remaining cargo room. The upgrade and ring tests change a property and
 * raise its event by hand, with no steps in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "game/player/tentacles/TentacleFixture.h"
#include "game/world/RadiusSpriteController.h"

namespace gloop {
namespace {

using testing::PreyDef;
using testing::SlimeDef;
using testing::TentacleFixture;

// One prey search happens within any five physics steps.
constexpr int kSearchPeriod = 5;

// Builds a scene object for LoadSlime. The position is the centre of the box, and the obstacle
// layer is what makes it count as cover in the search.
Json Wall(const std::string& name, glm::vec3 at, glm::vec3 size) {
  return {{"name", name},
          {"layer", testing::kObstacleLayer},
          {"position", {at.x, at.y, at.z}},
          {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}}}};
}

class PreySearchTest : public TentacleFixture {
 protected:
  // Compares target pointers over the player's tentacles, so it is true from the moment a prey is
  // assigned, well before it is grabbed.
  bool Caught(const AIController& prey) {
    for (SlimeTentacleIK* tentacle : Owner().Tentacles())
      if (tentacle->Target() == &prey) return true;
    return false;
  }
};

TEST_F(PreySearchTest, TheCatchRadiusIncludesItsEdge) {
  // There is a second tentacle so that the prey at 3.01 is refused for its distance and not
  // because the only tentacle is taken.
  LoadSlime({.tentacles = 2, .catchRadius = 3.0f});
  AIController& atEdge = KnownPrey({3.0f, 0.0f, 0.0f});
  AIController& beyond = KnownPrey({-3.01f, 0.0f, 0.0f});
  LogCapture log;
  Steps(kSearchPeriod);
  EXPECT_EQ(log.Count("NewState: Reach"), 1u);
  EXPECT_TRUE(Caught(atEdge));
  EXPECT_FALSE(Caught(beyond));
}

TEST_F(PreySearchTest, IncomingWeightCountsAgainstTheFreeCargoRoom) {
  for (float weight : {1.0f, 2.0f}) {
    SCOPED_TRACE(weight);
    // Each weight gets its own world, because filled cargo and assigned targets would carry over
    // from the first case to the second.
    testing::TentacleWorld fresh;
    fresh.LoadSlime({.tentacles = 2, .cargo = 10.0f});
    ASSERT_TRUE(fresh.PlayerCargo().AddValueToCargo(std::vector<Transaction>{{CurrencyType::Brain, 1}}, 6, 0, 0, 0));
    AIController& onItsWay = fresh.Prey({0.0f, 0.0f, 2.0f}, {.weight = 3.0f});
    // The room is 10 - 6 = 4, and the 3 already on its way leaves 1. A candidate of weight 1 just
    // fits, while one of weight 2 would fit only if the incoming prey were ignored.
    fresh.Tentacle(0).SetTarget(onItsWay);
    AIController& candidate = fresh.KnownPrey({2.0f, 0.0f, 0.0f}, {.weight = weight});
    fresh.Steps(kSearchPeriod);
    bool fits = weight == 1.0f;
    EXPECT_EQ(fresh.Tentacle(1).Target() == &candidate, fits);
    const auto& tooHeavy = fresh.Owner().EnemiesToFat();
    EXPECT_EQ(tooHeavy.size(), fits ? 0u : 1u) << "a prey that does not fit is marked";
  }
}

TEST_F(PreySearchTest, TheNearerPreyIsHandedOutFirstEachToTheTentacleWhoseTipIsNearest) {
  LoadSlime({.tentacles = 3});
  // From the nearer prey at (2, 0, 0) the tips are about 3.16, 1.41 and 2.45 away; from the
  // farther one at (3, 0, 1) they are about 4.24, 2.45 and 3.16. Tentacle 1 is therefore the first
  // choice of both and tentacle 2 the second.
  Owner().Tentacles()[0]->TentacleTip()->SetPosition({-1.0f, 1.0f, 0.0f});
  Owner().Tentacles()[1]->TentacleTip()->SetPosition({1.0f, 1.0f, 0.0f});
  Owner().Tentacles()[2]->TentacleTip()->SetPosition({0.0f, 1.0f, 1.0f});
  // Both prefer tentacle 1; the farther one is listed first, so only the sort gives it the second choice.
  AIController& farther = KnownPrey({3.0f, 0.0f, 1.0f});
  AIController& nearer = KnownPrey({2.0f, 0.0f, 0.0f});
  Steps(kSearchPeriod);
  EXPECT_EQ(Tentacle(1).Target(), &nearer);
  EXPECT_EQ(Tentacle(2).Target(), &farther);
  EXPECT_EQ(Tentacle(0).GetState(), TentacleStateEnum::Idle);
  EXPECT_TRUE(run.Get<RadiusSpriteController>("Slime/Ring").Visible());
}

TEST_F(PreySearchTest, AnObstacleOnTheRayHidesPreyBehindItAndInFrontOfIt) {
  // Root at (0, 1, 0), catch radius 5: the ray reaches 6 units.
  LoadSlime({.tentacles = 4, .catchRadius = 5.0f},
            Json::array({Wall("Before", {-1.5f, 1.0f, 0.0f}, {0.2f, 4.0f, 2.0f}),
                         Wall("JustBehind", {0.0f, 1.0f, 4.0f}, {2.0f, 4.0f, 0.2f}),
                         Wall("FarBehind", {0.0f, 1.0f, -6.5f}, {2.0f, 4.0f, 0.2f})}));
  Steps(1);  // the walls take their place in the physics world
  AIController& open = KnownPrey({3.0f, 0.0f, 0.0f});
  AIController& behindWall = KnownPrey({-3.0f, 0.0f, 0.0f});
  AIController& beforeWall = KnownPrey({0.0f, 0.0f, 3.0f});
  AIController& wallOutOfReach = KnownPrey({0.0f, 0.0f, -3.0f});
  Steps(kSearchPeriod);
  EXPECT_TRUE(Caught(open));
  EXPECT_FALSE(Caught(behindWall));
  EXPECT_FALSE(Caught(beforeWall)) << "the ray is longer than the distance to the prey";
  EXPECT_TRUE(Caught(wallOutOfReach)) << "a wall beyond catch radius + 1 hides nothing";
}

TEST_F(PreySearchTest, WithEveryTentacleBusyNoSearchRunsAndTheMarksStay) {
  LoadSlime({.tentacles = 1, .cargo = 10.0f});
  AIController& heavy = KnownPrey({2.0f, 0.0f, 0.0f}, {.weight = 50.0f});
  Steps(kSearchPeriod);
  ASSERT_EQ(Owner().EnemiesToFat().size(), 1u);
  EXPECT_FALSE(run.Get<RadiusSpriteController>("Slime/Ring").Visible()) << "nothing to catch, nothing busy";

  AIController& held = Prey({0.0f, 0.0f, 2.0f});
  Tentacle().SetTarget(held);
  // A search would now drop the mark of this distant prey and mark or catch the light one. The
  // unchanged count below is the evidence that no search ran.
  heavy.transform().SetPosition({40.0f, 0.0f, 0.0f});
  AIController& light = KnownPrey({-2.0f, 0.0f, 0.0f});
  Steps(kSearchPeriod);
  EXPECT_EQ(Owner().EnemiesToFat().size(), 1u);
  EXPECT_FALSE(light.GetIsTargeted());
  EXPECT_EQ(Tentacle().Target(), &held);
}

TEST_F(PreySearchTest, TheTentacleUpgradeAddsTentaclesAndNeverRemovesThem) {
  LoadSlime({.tentacles = 3});
  ASSERT_EQ(Owner().Tentacles().size(), 3u);
  PlayerProperty& amount = run.Property("TentaclesAmount");
  for (auto [value, count] : {std::pair{5.0f, 5u}, std::pair{2.0f, 5u}}) {
    SCOPED_TRACE(value);
    amount.PropertyValue = value;
    // The property is written as a plain value, so the controller learns of the change only when
    // the event is raised.
    amount.OnChanged.Raise();
    EXPECT_EQ(Owner().Tentacles().size(), count);
  }
  // The loop includes the two tentacles added later, which must have the same owner and parent as
  // the first three.
  for (SlimeTentacleIK* tentacle : Owner().Tentacles()) {
    EXPECT_EQ(tentacle->TentacleController(), static_cast<ITentacleController*>(&Owner()));
    EXPECT_EQ(tentacle->gameObject().Parent(), &run.Object("Slime/TentacleRoot"));
  }
}

TEST_F(PreySearchTest, TheRingFollowsTheCatchRadius) {
  LoadSlime({.catchRadius = 3.0f});
  auto& ring = run.Get<RadiusSpriteController>("Slime/Ring");
  // The scale is the catch radius divided by the sprite's own radius. The target scale is compared
  // because it is set at once, without waiting for frames to bring the ring to it.
  EXPECT_EQ(ring.TargetScale(), glm::vec3(3.0f / ring._baseRadius));
  PlayerProperty& radius = run.Property("CatchRadius");
  radius.PropertyValue = 7.5f;
  radius.OnChanged.Raise();
  EXPECT_EQ(ring.TargetScale(), glm::vec3(7.5f / ring._baseRadius));
}

}  // namespace
}  // namespace gloop
