/*
 * Drives whole enemies through physics steps and checks the state machine that answers the player:
 * which state a reaction gives, how that state moves the enemy and when it hands over. The fixture
 * builds an enemy from a template and a kind; a test then places the slime, advances time with
 * FirstTick, Ticks or Steps, and reads state, position and animator flags. State logic runs on a
 * slower beat than physics, so distances below are counted per tick. Further tests cover rewards,
 * pooled panels, the hunt marker, the spiral and the patrol and spawn walks.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/AssetDatabase.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render_model/Animator.h"
#include "engine/render_model/Renderer.h"
#include "game/enemies/AIPatruleInZone.h"
#include "game/enemies/AISpiralController.h"
#include "game/enemies/AIState.h"
#include "game/enemies/IAIPatrolMovement.h"
#include "game/enemies/IAIReactionToPlayer.h"
#include "game/enemies/IEnemyPanels.h"
#include "game/enemies/states/AttackAIState.h"
#include "game/enemies/states/FallState.h"
#include "game/enemies/states/RunAIState.h"
#include "game/enemies/states/SpawnAIState.h"
#include "game/enemies/states/WalkAIState.h"
#include "game/enemies/EnemyFixture.h"
#include "game/progression/PlayerProperty.h"

namespace gloop {
namespace {

using testing_support::EnemyFixture;
using testing_support::KindDef;
using testing_support::TemplateDef;

// Counts the patrol moves the AI asks for.
class CountingPatrol : public Component, public IAIPatrolMovement {
  GLOOP_COMPONENT(CountingPatrol)
 public:
  void Init(AIController&) override { ++inits; }
  void Move() override { ++moves; }
  int inits = 0;
  int moves = 0;
};

class AIControllerTest : public EnemyFixture {
 protected:
  // Templates name their components by text, so the type has to be registered before a template
  // can ask for "CountingPatrol".
  AIControllerTest() { engine.ComponentTypes().Register<CountingPatrol>(); }

  // The counter gives each enemy its own kind key and template path, so several enemies in one
  // test do not share an entry. The first call in a test makes "Enemies/T1". The kind is taken by
  // value because its key and path are changed here.
  AIController& Enemy(const TemplateDef& def = {}, KindDef kind = {}, glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
    kind.key += std::to_string(++_kinds);
    kind.templatePath = "Enemies/T" + std::to_string(_kinds);
    AddTemplate(kind.templatePath, def);
    return MakeEnemy(AddKind(kind), at);
  }
  // The asset database owns the property. The returned reference lets a test change the value
  // later, after an enemy already points at it.
  PlayerProperty& Property(float value) {
    auto& p = static_cast<PlayerProperty&>(
        engine.Assets().Add("Player/P" + std::to_string(++_properties), std::make_unique<PlayerProperty>()));
    p.PropertyValue = value;
    return p;
  }
  static bool Flag(AIController& ai, const char* name) { return ai.gameObject().GetComponent<Animator>()->GetBool(name); }

 private:
  int _kinds = 0;
  int _properties = 0;
};

TEST_F(AIControllerTest, TheStateLogicRunsOnTheThirdPhysicsStepThenOnEverySecondOne) {
  AIController& ai = Enemy({.patrol = "CountingPatrol"});
  auto* patrol = ai.gameObject().GetComponent<CountingPatrol>();
  EXPECT_EQ(patrol->inits, 1);
  std::vector<int> movesAfterStep;
  for (int step = 1; step <= 7; ++step) {
    Steps(1);
    movesAfterStep.push_back(patrol->moves);
  }
  // The logic runs on steps 3, 5 and 7, and the list is flat in between. A test that counts
  // physics steps instead of ticks has to allow for this.
  EXPECT_EQ(movesAfterStep, (std::vector<int>{0, 0, 1, 1, 2, 2, 3}));

  // Made straight from the template that the Enemy call above added, so it has the same components
  // but has not had Init.
  GameObject* idle = engine.Instantiate(TemplateRef{"Enemies/T1"});
  Steps(10);
  EXPECT_EQ(idle->GetComponent<CountingPatrol>()->moves, 0) << "nothing ticks before Init";
}

TEST_F(AIControllerTest, InitCopiesTheKindFillsHealthMakesTheSpiralAndWalksOnTheGround) {
  AIController& ai = Enemy({}, {.damage = 7.0f, .maxHealth = 40.0f, .speed = 3.0f, .expGain = 5.0f, .weight = 2.5f,
                                .expiringAll = true},
                           {1.0f, 4.0f, 2.0f});
  EXPECT_EQ(ai.Damage, 7.0f);
  EXPECT_EQ(ai.MaxHealth, 40.0f);
  EXPECT_EQ(ai.Speed, 3.0f);
  EXPECT_EQ(ai.Weight, 2.5f);
  EXPECT_TRUE(ai.ExpiringAll);
  EXPECT_EQ(ai.Health()->getHealth(), 40.0f);
  EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Walk);
  EXPECT_EQ(ai.transform().Position(), glm::vec3(1.0f, 0.0f, 2.0f)) << "walking puts the enemy on height 0";
  EXPECT_FALSE(Flag(ai, "isIdle"));
  EXPECT_FALSE(Flag(ai, "isRunning"));
  ASSERT_NE(ai.SpiralController(), nullptr);
  EXPECT_EQ(ai.SpiralController()->gameObject().Parent(), &ai.gameObject());
  EXPECT_EQ(ai.SpiralController()->transform().LocalPosition(), glm::vec3(0.0f)) << "made where the enemy stands";
}

TEST_F(AIControllerTest, WithThePlayerInSightEachReactionGivesItsState) {
  struct Case {
    const char* reaction;
    EntityStateEnum state;
  };
  for (Case c : {Case{"ChasePlayerAIReaction", EntityStateEnum::Attack}, Case{"RunAIMovementReaction", EntityStateEnum::Run},
                 Case{"FreezeAIMovement", EntityStateEnum::Freeze}, Case{"IgnoringAIMovement", EntityStateEnum::Walk}}) {
    SCOPED_TRACE(c.reaction);
    // Starts the player far outside the sight range of 10, so that the first tick shows plain
    // patrolling before the reaction comes into play.
    PlaceSlime({1000.0f, 0.0f, 1000.0f});
    AIController& ai = Enemy({.reaction = c.reaction, .patrol = "CountingPatrol", .sightRange = 10.0f});
    auto* patrol = ai.gameObject().GetComponent<CountingPatrol>();
    FirstTick();
    EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Walk);
    EXPECT_EQ(patrol->moves, 1) << "out of sight it patrols";
    PlaceSlime({0.0f, 0.0f, 9.9f});
    // The kind cannot show the transition for IgnoringAIMovement, which answers sight with another
    // Walk, so the state objects themselves are compared.
    AIState* before = ai.CurrentState();
    Ticks(1);
    EXPECT_EQ(ai.CurrentStateKind(), c.state);
    EXPECT_EQ(ai.AIReactionToPlayerLogic()->GetStateKind(), c.state) << "the kind told without building the state";
    EXPECT_NE(ai.CurrentState(), before) << "every transition is a fresh state";
    EXPECT_EQ(patrol->moves, 1) << "in sight it does not patrol";
    // Removes this enemy before the next reaction is tried; the step after it lets the destruction
    // take effect.
    scene.Destroy(ai.gameObject());
    Steps(1);
  }
}

TEST_F(AIControllerTest, AnIgnoringEnemyStandsStillInSightAndPatrolsOutOfIt) {
  AIController& ai = Enemy({.reaction = "IgnoringAIMovement"}, {.speed = 5.0f});
  PlaceSlime({3.0f, 0.0f, 0.0f});
  FirstTick();
  glm::vec3 start = ai.transform().Position();
  Ticks(5);
  EXPECT_EQ(ai.transform().Position(), start);
  EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Walk);
  PlaceSlime({100.0f, 0.0f, 0.0f});
  // One tick would not be enough: the zone patrol spends a tick on choosing a point and starts
  // moving on the next one.
  Ticks(3);
  EXPECT_NE(ai.transform().Position(), start) << "the zone patrol moves it again";
}

TEST_F(AIControllerTest, AFreezingEnemyStandsIdleWhileSeenAndWalksAgainOnceThePlayerLeft) {
  AIController& ai = Enemy({.reaction = "FreezeAIMovement"});
  PlaceSlime({5.0f, 0.0f, 0.0f});
  FirstTick();
  EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Freeze);
  EXPECT_TRUE(Flag(ai, "isIdle"));
  glm::vec3 at = ai.transform().Position();
  Ticks(3);
  EXPECT_EQ(ai.transform().Position(), at);
  // The enemy stands at the origin, so the distance is exactly the range. Sight needs a distance
  // below it, and 10 already counts as out of sight.
  PlaceSlime({10.0f, 0.0f, 0.0f});
  Ticks(1);
  EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Walk) << "sight ends at exactly sightRange";
}

TEST_F(AIControllerTest, AChaserClosesInAtItsSpeedAndHitsAfterTwoSecondsOfInRangeTime) {
  AIController& ai = Enemy({.reaction = "ChasePlayerAIReaction", .sightRange = 10.0f, .attackRange = 2.0f},
                           {.damage = 10.0f, .speed = 5.0f});
  PlaceSlime({0.0f, 0.0f, 0.0f});
  FirstTick();
  ASSERT_EQ(ai.CurrentStateKind(), EntityStateEnum::Attack);
  // At 3 units the player is in sight but outside the attack range of 2, so the tick is spent on
  // closing in: 5 x 0.02 = 0.1.
  ai.transform().SetPosition({3.0f, 0.0f, 0.0f});
  Ticks(1);
  EXPECT_NEAR(ai.transform().Position().x, 2.9f, 1e-5f) << "Speed x one physics step per tick";
  EXPECT_NEAR(ai.transform().Forward().x, -1.0f, 1e-5f) << "it faces the player";
  EXPECT_FALSE(Flag(ai, "isAttacking"));

  ai.transform().SetPosition({1.0f, 0.0f, 0.0f});
  EntityHealth& slimeHealth = *slime->health;
  // The timer adds one physics step per tick in single precision: 100 ticks sum to just under 2 s.
  Ticks(60);
  EXPECT_TRUE(Flag(ai, "isAttacking"));
  // Back out of attack range but still in sight. The 60 ticks already spent in range stay on the
  // timer as 1.2 s, so a player who steps away briefly does not restart the wait.
  ai.transform().SetPosition({5.0f, 0.0f, 0.0f});
  Ticks(1);
  EXPECT_NEAR(static_cast<AttackAIState*>(ai.CurrentState())->Timer(), 60 * 0.02f, 1e-4f) << "chasing keeps the timer";
  EXPECT_TRUE(Flag(ai, "isAttacking")) << "chasing again does not reset the flags";
  ai.transform().SetPosition({1.0f, 0.0f, 0.0f});
  // Makes 100 ticks in range. Their single-precision sum falls just short of 2, so health is still
  // 100 and the hit comes one tick later.
  Ticks(40);
  EXPECT_EQ(slimeHealth.getHealth(), 100.0f);
  Ticks(1);
  EXPECT_EQ(slimeHealth.getHealth(), 90.0f) << "the hit lands once the in-range time reached 2 s";
  EXPECT_EQ(static_cast<AttackAIState*>(ai.CurrentState())->Timer(), 0.0f);
}

TEST_F(AIControllerTest, AChaserOfADeadOrImmortalPlayerNeitherMovesNorHitsUntilThePlayerLeavesSight) {
  // The first round has a mortal slime at 0 health, the second an immortal one at full health;
  // both have to stop the attacker in the same way.
  for (bool immortal : {false, true}) {
    SCOPED_TRACE(immortal);
    slime->immortal = immortal;
    slime->health->Health = immortal ? 100.0f : 0.0f;
    PlaceSlime({0.0f, 0.0f, 0.0f});
    AIController& ai = Enemy({.reaction = "ChasePlayerAIReaction", .patrol = "CountingPatrol"});
    FirstTick();
    ai.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Ticks(3);
    EXPECT_EQ(ai.transform().Position(), glm::vec3(5.0f, 0.0f, 0.0f));
    ai.transform().SetPosition({1.0f, 0.0f, 0.0f});
    // That is 3 s within attack range, well past the 2 s after which a hit would land.
    Ticks(150);
    EXPECT_EQ(slime->health->getHealth(), immortal ? 100.0f : 0.0f);
    EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Attack);
    // Losing sight is what ends the Attack state here. It goes to Idle first, and Walk follows a
    // tick later.
    PlaceSlime({0.0f, 0.0f, 20.0f});
    Ticks(1);
    EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Idle);
    Ticks(1);
    EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Walk) << "Idle walks again once the spawner allows";
    scene.Destroy(ai.gameObject());
    Steps(1);
  }
}

TEST_F(AIControllerTest, AFleeingEnemyRunsSlowedBySlowRunEnemyBeyondSightUntilFifteenUnits) {
  AIController& ai = Enemy({.reaction = "RunAIMovementReaction", .sightRange = 6.0f}, {.speed = 10.0f});
  // A value of 20 takes 20 percent off the running speed: 10 x 0.8 = 8.
  ai.SlowRunEnemy.asset = &Property(20.0f);
  PlaceSlime({0.0f, 0.0f, 0.0f});
  // A 3-4-5 triangle: the distance of 5 is inside the sight range of 6, and the direction away
  // from the player is exactly (0.6, 0, 0.8).
  ai.transform().SetPosition({3.0f, 0.0f, 4.0f});
  FirstTick();
  ASSERT_EQ(ai.CurrentStateKind(), EntityStateEnum::Run);
  EXPECT_FLOAT_EQ(static_cast<RunAIState*>(ai.CurrentState())->Speed(), 8.0f);
  EXPECT_TRUE(Flag(ai, "isRunning"));
  Ticks(1);
  // Away from the player along (0.6, 0, 0.8) by 8 x 0.02.
  EXPECT_NEAR(ai.transform().Position().x, 3.0f + 0.6f * 0.16f, 1e-5f);
  EXPECT_NEAR(ai.transform().Position().z, 4.0f + 0.8f * 0.16f, 1e-5f);
  EXPECT_NEAR(ai.transform().Forward().z, 0.8f, 1e-5f);

  // Just under the limit of 15 units. The tick finds 14.9, flees by 0.16 to 15.06 and keeps Run;
  // the next tick finds the limit passed and goes to Idle.
  ai.transform().SetPosition({0.0f, 0.0f, 14.9f});
  Ticks(1);
  EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Run) << "beyond sight it still flees";
  EXPECT_NEAR(ai.transform().Position().z, 15.06f, 1e-4f);
  Ticks(1);
  EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Idle);
}

TEST_F(AIControllerTest, AFleeingEnemyOnThePlayersSpotStaysPut) {
  AIController& ai = Enemy({.reaction = "RunAIMovementReaction"});
  // The slime differs from the enemy in height alone. Fleeing ignores height, which leaves a
  // direction of length zero; normalizing that would give NaN positions, so the enemy has to stay
  // where it is.
  PlaceSlime({2.0f, 5.0f, 2.0f});
  ai.transform().SetPosition({2.0f, 0.0f, 2.0f});
  FirstTick();
  ASSERT_EQ(ai.CurrentStateKind(), EntityStateEnum::Run);
  Ticks(1);
  EXPECT_EQ(ai.transform().Position(), glm::vec3(2.0f, 0.0f, 2.0f));
}

// The zone is the square from -5 to 5: a creature fleeing across its edge stops there and slides
// along it, whatever wall stands beyond; one already outside (set down there) is not pulled back.
TEST_F(AIControllerTest, AFleeingZoneEnemyKeepsToItsZoneAndSlidesAlongTheEdge) {
  AIController& ai = Enemy({.reaction = "RunAIMovementReaction", .sightRange = 20.0f}, {.speed = 10.0f});
  PlaceSlime({0.0f, 0.0f, 0.0f});
  ai.transform().SetPosition({4.0f, 0.0f, 2.0f});
  FirstTick();
  ASSERT_EQ(ai.CurrentStateKind(), EntityStateEnum::Run);
  // At 0.2 units a tick this is up to 8 units of travel, enough to reach x = 5 and then slide from
  // z = 2 to the corner. The corner is about 7.1 units from the player, so the enemy is still
  // fleeing there.
  Ticks(40);
  glm::vec3 p = ai.transform().Position();
  EXPECT_FLOAT_EQ(p.x, 5.0f) << "held at the zone's east edge";
  EXPECT_FLOAT_EQ(p.z, 5.0f) << "slid along it into the corner";

  // Already past the edge at 5. It flees on by 0.2 to 7.2, where a plain clamp to the zone would
  // have thrown it back to 5.
  ai.transform().SetPosition({7.0f, 0.0f, 0.0f});
  Ticks(1);
  EXPECT_NEAR(ai.transform().Position().x, 7.2f, 1e-4f);
}

TEST_F(AIControllerTest, ALazyRunawayAlternatesRunAndWalkShowingTheRunningAnimationThroughout) {
  // The counting patrol does not move the enemy, so a change of x below comes from fleeing.
  AIController& ai = Enemy({.reaction = "RunAIMovementReaction", .patrol = "CountingPatrol"},
                           {.speed = 10.0f, .lazyRunaway = true});
  PlaceSlime({0.0f, 0.0f, 0.0f});
  ai.transform().SetPosition({1.0f, 0.0f, 0.0f});
  FirstTick();
  std::vector<EntityStateEnum> states;
  std::vector<float> xs;
  for (int tick = 0; tick < 4; ++tick) {
    Ticks(1);
    states.push_back(ai.CurrentStateKind());
    xs.push_back(ai.transform().Position().x);
    EXPECT_TRUE(Flag(ai, "isRunning"));
  }
  // Walk and Run swap on each tick, and movement happens on the Run ticks, so a lazy enemy covers
  // half the distance of a normal one: x goes 1.2, 1.2, 1.4.
  EXPECT_EQ(states, (std::vector<EntityStateEnum>{EntityStateEnum::Walk, EntityStateEnum::Run, EntityStateEnum::Walk,
                                                  EntityStateEnum::Run}));
  EXPECT_NEAR(xs[0], 1.2f, 1e-5f) << "the Run tick that hands over to Walk still flees";
  EXPECT_EQ(xs[1], xs[0]) << "the Walk tick only asks the reaction";
  EXPECT_NEAR(xs[2], 1.4f, 1e-5f);
}

TEST_F(AIControllerTest, DeactivationIdlesAndIdleWaitsForTheSpawner) {
  AIController& ai = Enemy();
  // Set before the deactivation, so that Idle has no permission to walk again until the test gives
  // it.
  MakeFakeSpawner().canSpawn = false;
  // The state changes inside this call; the checks right after it run without a tick.
  ai.gameObject().SetActive(false);
  EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Idle);
  EXPECT_TRUE(Flag(ai, "isIdle"));
  ai.gameObject().SetActive(true);
  Ticks(5);
  EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Idle);
  fakeSpawner->canSpawn = true;
  Ticks(1);
  EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Walk);
}

TEST_F(AIControllerTest, TentacleOperations) {
  AIController& chaser = Enemy({.reaction = "ChasePlayerAIReaction"});
  AIController& runner = Enemy({.reaction = "RunAIMovementReaction"});
  // The grab takes effect at once, without a tick. The chaser is left in Walk, while the runner
  // goes straight to Run.
  chaser.EnterGrabbedState();
  runner.EnterGrabbedState();
  EXPECT_EQ(chaser.CurrentStateKind(), EntityStateEnum::Walk) << "attackers keep their state when grabbed";
  EXPECT_EQ(runner.CurrentStateKind(), EntityStateEnum::Run);
  // The state is handed over to the enemy, which owns it from here on. FallState gives control of
  // the movement to whoever pulls the enemy.
  runner.SetState(MakeOwned<FallState>());
  EXPECT_TRUE(Flag(runner, "isFalling"));
  glm::vec3 at = runner.transform().Position();
  // Puts the player on the enemy's own spot, well within sight, where a walking runner would
  // react.
  PlaceSlime(at);
  Ticks(3);
  EXPECT_EQ(runner.transform().Position(), at) << "a falling enemy does nothing itself";

  Animator* spiralAnimator = runner.SpiralController()->spiralAnimator.Get();
  ASSERT_NE(spiralAnimator, nullptr);
  EXPECT_TRUE(spiralAnimator->GetBool("isFalling")) << "the spiral's graph gets the flags too";
  runner.SetTargeted(true);
  EXPECT_TRUE(runner.GetIsTargeted());
  EXPECT_TRUE(spiralAnimator->Enabled());
  // Takes health from 60 to 35, so that the restore on letting go has something to show.
  runner.Health()->decreaseHealth(25.0f, nullptr);
  runner.SetTargeted(false);
  EXPECT_FALSE(spiralAnimator->Enabled());
  EXPECT_EQ(runner.Health()->getHealth(), 60.0f) << "letting go restores full health";
}

TEST_F(AIControllerTest, WeightIsRoundedDown) {
  AIController& ai = Enemy();
  struct Case {
    float weight;
    int32_t expected;
  };
  // Rounding goes toward minus infinity, which -0.5 giving -1 tells apart from cutting the
  // fraction. Infinity does not fit an int32_t, and a plain cast of it is undefined in C++, so the
  // expected result is a fixed one, the lowest value.
  for (Case c : {Case{3.0f, 3}, Case{3.99f, 3}, Case{0.5f, 0}, Case{-0.5f, -1},
                 Case{std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::min()}}) {
    SCOPED_TRACE(c.weight);
    ai.Weight = c.weight;
    EXPECT_EQ(ai.GetWeight(), c.expected);
  }
}

TEST_F(AIControllerTest, YieldAndExperienceTakeThePlayersMultipliersAsWholeFactors) {
  AIController& ai = Enemy({}, {.expGain = 10.0f, .transactions = {{CurrencyType::Brain, 2}, {CurrencyType::Crystal, 5}}});
  PlayerProperty& upgrade = Property(0.0f);
  PlayerProperty& increase = Property(0.0f);
  PlayerProperty& donate = Property(0.0f);
  ai.RewardMultiplierUpgrade.asset = &upgrade;
  ai.RewardMultiplierIncrease.asset = &increase;
  ai.RewardDonateMultiplier.asset = &donate;
  struct Case {
    float upgrade, increase, donate;
    uint64_t factor;
  };
  // Each percentage becomes a rounded whole factor first, and the factors are then multiplied:
  // 100, 100 and 200 give 2 x 2 x 3 = 12. Adding the percentages first would give 5.
  for (Case c : {Case{0, 0, 0, 1}, Case{50, 0, 0, 2}, Case{150, 0, 0, 2}, Case{250, 0, 0, 4}, Case{100, 100, 0, 4},
                 Case{100, 100, 200, 12}}) {
    SCOPED_TRACE(c.upgrade);
    upgrade.PropertyValue = c.upgrade;
    increase.PropertyValue = c.increase;
    donate.PropertyValue = c.donate;
    EXPECT_EQ(ai.GetEnemyTransactionsWithMultiplicators(),
              (std::vector<Transaction>{{CurrencyType::Brain, 2 * c.factor}, {CurrencyType::Crystal, 5 * c.factor}}));
  }
  EXPECT_EQ(ai.Transactions[0].Value, 2u) << "the base yield stays";

  PlayerProperty& experience = Property(0.0f);
  ai.ExpMultiplier.asset = &experience;
  // Here the product is rounded, not the factor: 10 x 1.25 = 12.5 goes to 12 and 10 x 1.35 = 13.5
  // goes to 14. Rounding the factor first, as for the yield, would leave 10 at 25 percent.
  for (auto [multiplier, expected] : {std::pair{0.0f, 10ull}, {25.0f, 12ull}, {35.0f, 14ull}, {100.0f, 20ull}}) {
    SCOPED_TRACE(multiplier);
    experience.PropertyValue = multiplier;
    EXPECT_EQ(ai.GetExpirianceWithMultiplicators(), expected);
  }
}

// A pool of info panels and effect panels that records what enemies do with them.
class RecordingPanel : public Component, public IDrawPanelOnEnemy {
  GLOOP_COMPONENT(RecordingPanel)
 public:
  void Initialize(GameObject& t, const std::vector<Transaction>& r) override {
    target = &t;
    resources = r;
  }
  void SetHealthBarMax(float v) override { maxValue = v; }
  void SetHealthBarValue(float v) override { value = v; }
  void SetHealthText(const std::string& t) override { text = t; }
  GameObject* target = nullptr;
  std::vector<Transaction> resources;
  // Starts at -1, which no health value in these tests equals, so a bar that was not set stands
  // out.
  float maxValue = -1.0f, value = -1.0f;
  std::string text;
};

// One pooled entry holding an image panel and a text panel. Activating it marks it used and passes
// the target to both; the count of releases shows whether an enemy gave it back more than once.
struct RecordingInfo : IPanelsInfoController {
  void ActivatePanel(GameObject& target, const std::vector<Transaction>& resources) override {
    used = true;
    image->Initialize(target, resources);
    texts->Initialize(target, resources);
  }
  void DiactivatePanel() override {
    used = false;
    ++releases;
  }
  IDrawPanelOnEnemy* ImagePanel() override { return image; }
  IDrawPanelOnEnemy* TextPanel() override { return texts; }
  RecordingPanel* image = nullptr;
  RecordingPanel* texts = nullptr;
  bool used = false;
  int releases = 0;
};

class RecordingPool : public Component, public IEnemyPanelsHandler {
  GLOOP_COMPONENT(RecordingPool)
 public:
  // Returns the first free entry without marking it. ActivatePanel does the marking, so two calls
  // in a row give the same entry, and null means that the pool is exhausted.
  IPanelsInfoController* GetPanel() override {
    for (auto& p : info)
      if (!p->used) return p.get();
    return nullptr;
  }
  std::vector<std::unique_ptr<RecordingInfo>> info;
};

// The effect pool with its one effect panel.
class RecordingEffects : public Component, public IEnemyPanelsEffectHandler, public IEnemyEffectUIHandler {
  GLOOP_COMPONENT(RecordingEffects)
 public:
  // The component plays both the pool and its panel, so it hands out itself and counts how often
  // it is taken.
  IEnemyEffectUIHandler* GetPanel() override {
    ++takes;
    return this;
  }
  void ActivatePanel(GameObject& t) override { target = &t; }
  void PlayOutOfSpace() override { ++outOfSpace; }
  void DiactivatePanel() override { ++releases; }
  GameObject* target = nullptr;
  int takes = 0, outOfSpace = 0, releases = 0;
};

TEST_F(AIControllerTest, BarsShowTheMultipliedYieldAndHealthAndGoBackToThePoolOnce) {
  GameObject& canvas = scene.CreateObject("Canvas");
  auto* pools = canvas.AddComponent<RecordingPool>();
  auto* effects = canvas.AddComponent<RecordingEffects>();
  // Two entries, so that the second enemy would visibly get the other one if the first had not
  // been freed.
  for (int n = 0; n < 2; ++n) {
    auto info = std::make_unique<RecordingInfo>();
    info->image = scene.CreateObject("Image", &canvas).AddComponent<RecordingPanel>();
    info->texts = scene.CreateObject("Texts", &canvas).AddComponent<RecordingPanel>();
    pools->info.push_back(std::move(info));
  }
  AIController& a = Enemy({}, {.maxHealth = 60.0f});
  AIController& b = Enemy({}, {.maxHealth = 60.0f});
  for (AIController* ai : {&a, &b}) {
    // The pools are found through interfaces, so each reference is built from the component's id
    // together with its interface pointer.
    ai->PanelPoolHandler = Ref<IEnemyPanelsHandler>(&scene, pools->Id(), pools);
    ai->PanelsEffectUIPool = Ref<IEnemyPanelsEffectHandler>(&scene, effects->Id(), effects);
  }
  // 50 percent is a factor of 1.5, rounded to 2, so the 4 Brain on the panel is a doubled yield of
  // 2.
  PlayerProperty& upgrade = Property(50.0f);
  a.RewardMultiplierUpgrade.asset = &upgrade;
  // 45 of 60 is the 75% expected in the text. It is set before the bars are shown, so they have to
  // open with current health rather than full health.
  a.Health()->Health = 45.0f;
  a.ActivateBars();
  RecordingInfo& first = *pools->info[0];
  EXPECT_TRUE(first.used);
  EXPECT_EQ(first.image->target, &a.gameObject());
  EXPECT_EQ(first.texts->resources, (std::vector<Transaction>{{CurrencyType::Brain, 4}}));
  EXPECT_EQ(first.image->maxValue, 60.0f);
  EXPECT_EQ(first.image->value, 45.0f);
  EXPECT_EQ(first.texts->text, "75%");
  EXPECT_EQ(a.HealthBarSlider.Get(), first.image);

  a.DisactivateBars();
  EXPECT_EQ(a.HealthBarSlider.Get(), nullptr);
  b.ActivateBars();
  EXPECT_TRUE(first.used) << "the freed panel is taken again";
  // The first enemy no longer holds a panel. Its release has to do nothing, because the entry it
  // once had now belongs to the second enemy.
  a.DisactivateBars();
  EXPECT_TRUE(first.used) << "a second release must not free the panel another enemy holds now";
  EXPECT_EQ(first.releases, 1);

  a.ActivateEffectsPanel();
  a.ActivateEffectsPanel();
  EXPECT_EQ(effects->takes, 1) << "one effect panel at a time";
  EXPECT_EQ(effects->outOfSpace, 1);
  EXPECT_EQ(effects->target, &a.gameObject());
  a.DisactivateEffectsPanel();
  a.DisactivateEffectsPanel();
  EXPECT_EQ(effects->releases, 1);
}

TEST_F(AIControllerTest, HealthPercentTextIsTheCeiling) {
  // Rounding up keeps a living enemy from showing 0%: 0.1 of 60 is about 0.17 percent and reads
  // 1%. 34 of 60 is 56.7 percent and reads 57%.
  for (auto [health, text] : {std::pair{45.0f, "75%"}, {60.0f, "100%"}, {0.1f, "1%"}, {0.0f, "0%"}, {34.0f, "57%"}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(AIController::HealthPercentText(health, 60.0f), text);
  }
  EXPECT_EQ(AIController::HealthPercentText(10.0f, 0.0f), "0%") << "no maximum, no share";
}

TEST_F(AIControllerTest, TheHuntMarkerAnswersItsKindOrAnyEnemyPooledOnesToo) {
  AIController& scientist = Enemy();
  AIController& other = Enemy();
  // Inactive enemies stay subscribed to the event, as a pooled enemy has to keep its marker up to
  // date for when it returns.
  other.gameObject().SetActive(false);
  GameObject* scientistMarker = scientist.TargetObject.Get(scene);
  GameObject* otherMarker = other.TargetObject.Get(scene);
  ASSERT_NE(scientistMarker, nullptr);
  auto& hunt = AIController::OnShowHuntTarget(engine);
  hunt.Raise(scientist.EnemyData->Key, true, false);
  EXPECT_TRUE(scientistMarker->ActiveSelf());
  EXPECT_FALSE(otherMarker->ActiveSelf());
  // No enemy has this key, so the last argument alone makes the markers answer.
  hunt.Raise("Nobody", true, true);
  EXPECT_TRUE(otherMarker->ActiveSelf()) << "AnyEnemy reaches the deactivated enemy too";
  // Hiding goes by key as well: the other enemy's marker stays on because this call names a
  // different kind.
  hunt.Raise(scientist.EnemyData->Key, false, false);
  EXPECT_FALSE(scientistMarker->ActiveSelf());
  EXPECT_TRUE(otherMarker->ActiveSelf());

  // Counted while both enemies listen, so the destruction has to lower it by exactly one.
  size_t listeners = hunt.SubscriberCount();
  scene.Destroy(other.gameObject());
  Steps(1);
  EXPECT_EQ(hunt.SubscriberCount(), listeners - 1) << "a destroyed enemy leaves the event";
}

TEST_F(AIControllerTest, TheSpiralDissolvesWithHealth) {
  AIController& ai = Enemy({}, {.maxHealth = 50.0f});
  Renderer* renderer = ai.SpiralController()->spiralMaterial.Get();
  ASSERT_NE(renderer, nullptr);
  renderer->SetSharedMaterial(std::make_shared<Material>("Spiral"));
  // Leaves 30 of 50, and the material gets that share, 0.6. Regenerating brings the share back to
  // 1.
  ai.Health()->decreaseHealth(20.0f, nullptr);
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Disolve"), 0.6f);
  ai.Health()->RegenerateHealth();
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Disolve"), 1.0f);
}

TEST_F(AIControllerTest, TheZonePatrolWalksToRandomPointsOfTheRectangleAtTwiceItsSpeed) {
  // The first pair bounds x and the second bounds z, as the checks on the chosen point show. The
  // enemy starts at z = 20, far outside, so it has a long way to walk.
  MakeFakeSpawner().sides = {{2.0f, 4.0f}, {-8.0f, -6.0f}};
  AIController& ai = Enemy({}, {.speed = 5.0f}, {3.0f, 0.0f, 20.0f});
  auto* patrol = ai.gameObject().GetComponent<AIPatruleInZone>();
  FirstTick();
  ASSERT_TRUE(patrol->WalkPointSet());
  glm::vec3 point = patrol->WalkPoint();
  EXPECT_GE(point.x, 2.0f);
  EXPECT_LE(point.x, 4.0f);
  EXPECT_GE(point.z, -8.0f);
  EXPECT_LE(point.z, -6.0f);
  EXPECT_EQ(ai.transform().Position(), glm::vec3(3.0f, 0.0f, 20.0f)) << "choosing a point is the whole tick";
  Ticks(1);
  // Twice the speed of 5 over one physics step: 10 x 0.02 = 0.2.
  EXPECT_NEAR(glm::distance(ai.transform().Position(), glm::vec3(3.0f, 0.0f, 20.0f)), 0.2f, 1e-5f);
  int ticks = 0;
  // The point is at most about 28 units away, so some 140 ticks are enough; the cap ends the loop
  // if the enemy does not arrive.
  while (patrol->WalkPointSet() && ticks < 1000) {
    Ticks(1);
    ++ticks;
  }
  EXPECT_LE(glm::distance(ai.transform().Position(), point), 1.0f) << "the point is cleared within 1 unit of it";
}

TEST_F(AIControllerTest, ASpawnStateWalksToItsStartPointAtTwoUnitsPerSecond) {
  // The high speed shows that the spawn walk ignores it. At 50 the first tick would cover the
  // whole 0.1.
  AIController& ai = Enemy({}, {.speed = 50.0f});
  GameObject& start = scene.CreateObject("Start");
  start.transform().SetPosition({0.1f, 0.0f, 0.0f});
  ai.SetState(MakeOwned<SpawnAIState>(start.Id()));
  FirstTick();
  EXPECT_NEAR(ai.transform().Position().x, 0.04f, 1e-6f);
  Ticks(1);
  Ticks(1);
  // Two ticks reach 0.08, and a full third one would end at 0.12. The last move is cut to land on
  // the start point, and the change to Walk waits for the tick after that.
  EXPECT_FLOAT_EQ(ai.transform().Position().x, 0.1f);
  EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Spawn);
  Ticks(1);
  EXPECT_EQ(ai.CurrentStateKind(), EntityStateEnum::Walk);
}

}  // namespace
}  // namespace gloop
