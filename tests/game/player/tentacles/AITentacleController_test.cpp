/*
 * Checks the single tentacle of an ally that is told which enemy to take. The fixture loads the
 * slime's world with an ally at x = 20 whose stub component supplies the damage property. The
 * tests choose an enemy with SetTarget, run physics steps and follow the tentacle through
 * reaching, grabbing, pulling and retracting. Switching enemies has a different result depending
 * on which of these states the tentacle is in.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "game/player/tentacles/AITentacleController.h"
#include "game/player/tentacles/ITentacleAlly.h"
#include "game/player/tentacles/TentacleFixture.h"

namespace gloop {
namespace {

using testing::TentacleFixture;

// Stands in for the killer's controller: only its damage property.
class FakeAlly : public Component, public ITentacleAlly {
  GLOOP_COMPONENT(FakeAlly)
 public:
  PlayerProperty* GetDamageProperty() override {
    return static_cast<PlayerProperty*>(engine().Assets().Find("Player/MinionDamageProperty"));
  }
};

class AITentacleControllerTest : public TentacleFixture {
 protected:
  void SetUp() override {
    // Both the stub type and the damage property must exist before LoadSlime, because the ally's
    // description uses the type by name and its tentacle reads the damage.
    run.engine.ComponentTypes().Register<FakeAlly>();
    testing::AddProperty(run.engine, "MinionDamage", 40.0f);
    Json ally = {{"name", "Ally"},
                 {"position", {20, 0, 0}},
                 {"components",
                  {{{"type", "FakeAlly"}},
                   {{"type", "AITentacleController"},
                    {"fields", {{"TentacleTemplate", "Player/Tentacle"}, {"tentacleParrent", "Ally/Root"}}}}}},
                 {"children", {{{"name", "Root"}, {"position", {0, 1, 0}}}}}};
    LoadSlime({}, Json::array({ally}));
    killer = &run.Get<AITentacleController>("Ally");
    ASSERT_NE(killer->Tentacle(), nullptr);
  }
  AITentacleController* killer = nullptr;
};

TEST_F(AITentacleControllerTest, TheTentacleWaitsUntilTheChosenEnemyIsWithinItsCatchRadius) {
  EXPECT_EQ(killer->GetDamage(), 40.0f) << "the ally's damage property";
  AIController& prey = Prey({23.0f, 0.0f, 0.0f});
  killer->SetTarget(&prey);
  // At x = 23 the prey is 3 units from the ally. Several steps without a change show that the
  // tentacle is waiting and not merely one step late; at 22.4 the distance is 2.4 and one step is
  // enough.
  Steps(3);
  EXPECT_EQ(killer->Tentacle()->GetState(), TentacleStateEnum::Idle);
  prey.transform().SetPosition({22.4f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(killer->Tentacle()->GetState(), TentacleStateEnum::Reach);
  EXPECT_TRUE(prey.GetIsTargeted());
}

TEST_F(AITentacleControllerTest, ANewChoiceReleasesTheHeldEnemyWhileAPullUnderWayIsEaten) {
  AIController& first = Prey({22.0f, 0.0f, 0.0f});
  AIController& second = Prey({18.0f, 0.0f, 0.0f});
  SlimeTentacleIK& tentacle = *killer->Tentacle();
  killer->SetTarget(&first);
  ASSERT_GT(StepsUntil(tentacle, TentacleStateEnum::Grab), 0);
  // A few steps of holding cause damage, so the return to 100 after the switch shows that health
  // is really restored.
  Steps(3);
  ASSERT_LT(first.Health()->Health, 100.0f);
  killer->SetTarget(&second);
  EXPECT_EQ(tentacle.GetState(), TentacleStateEnum::Retract);
  EXPECT_EQ(first.Health()->Health, 100.0f);
  EXPECT_FALSE(first.GetIsTargeted());

  // The tentacle finishes retracting by itself and then goes for the second enemy, with no further
  // call to SetTarget.
  ASSERT_GT(StepsUntil(tentacle, TentacleStateEnum::Grab), 0);
  EXPECT_EQ(tentacle.Target(), &second);
  second.Health()->Health = 0.0f;
  ASSERT_EQ(StepsUntil(tentacle, TentacleStateEnum::Pull), 1);
  int deaths = 0;
  // It starts as true so that the final false can only come from the event.
  bool byPlayer = true;
  Connection onDead = second.Health()->EventSystem()->OnDead.Subscribe([&](bool isPlayer) {
    ++deaths;
    byPlayer = isPlayer;
  });
  killer->SetTarget(&first);
  EXPECT_EQ(tentacle.GetState(), TentacleStateEnum::Pull) << "a started pull ends in eating";
  // At 0.02 s a step, 12 steps give 0.24 s and the 13th passes 0.25 s, which makes 14 with the
  // step after it.
  Steps(14);  // 0.25 s of pulling, then the first step after it
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(byPlayer) << "an ally's kill";
}

}  // namespace
}  // namespace gloop
