/*
 * Checks how a room spawner turns its list of flying entries into live enemies and how those
 * enemies answer to the room's load state. The fixture builds a canvas, a room and three entries
 * but makes no enemy itself. The enemies appear with the first engine frame, or with a SetState
 * call that comes earlier, so a test must do one of the two before it reads GetSpawnedEntities.
 * Panels are made from two templates that hold a recording component, which lets the tests read
 * back what the spawner passed on.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "game/enemies/AIFlyingPatrule.h"
#include "engine/Handle.h"
#include "game/enemies/IEnemyPanels.h"
#include "game/enemies/EnemyFixture.h"
#include "game/spawning/AISpawnerInRoom.h"

namespace gloop {
namespace {

using testing_support::EnemyFixture;
using testing_support::KindDef;

// Used for both the picture panel and the text panel: it keeps what Initialize received for later
// comparison and ignores the health calls, so a test can tell which enemy and which yield a panel
// was given.
class TestEnemyPanel : public Component, public IDrawPanelOnEnemy {
  GLOOP_COMPONENT(TestEnemyPanel)
 public:
  void Initialize(GameObject& t, const std::vector<Transaction>& r) override {
    target = &t;
    resources = r;
  }
  void SetHealthBarMax(float) override {}
  void SetHealthBarValue(float) override {}
  void SetHealthText(const std::string&) override {}
  // Stays null until Initialize runs, so a panel that was made but not wired up fails the
  // comparison with its enemy.
  GameObject* target = nullptr;
  std::vector<Transaction> resources;
};

class AISpawnerInRoomTest : public EnemyFixture {
 protected:
  AISpawnerInRoomTest() {
    // The two templates below refer to this component by its name, so the type is registered
    // before the spawner can build a panel from them.
    engine.ComponentTypes().Register<TestEnemyPanel>();
    engine.Templates().Add("UI/Images", Json::parse(R"({"name": "Images", "components": [{"type": "TestEnemyPanel"}]})"));
    engine.Templates().Add("UI/Texts", Json::parse(R"({"name": "Texts", "components": [{"type": "TestEnemyPanel"}]})"));
    AddTemplate("Enemies/Bat", {.reaction = "IgnoringAIMovement", .patrol = "AIFlyingPatrule", .zoneModifier = false});
    // The address is kept because the entries point at this kind and the tests compare each
    // enemy's yield with the one stored in it.
    bat = &AddKind({.key = "Bat", .templatePath = "Enemies/Bat", .speed = 10.0f, .transactions = {{CurrencyType::PinkDNA, 4}}});
    canvas = &scene.CreateObject("Canvas");
    GameObject& room = scene.CreateObject("Room");
    spawner = room.AddComponent<AISpawnerInRoom>();
    spawner->EnemyInfoPanelHealthBarImages.path = "UI/Images";
    spawner->EnemyInfoPanelTexts.path = "UI/Texts";
    spawner->_parrentCanvas = ObjectRef{canvas->Id()};
    // Enemy k starts at (10k, 5, 0) and flies between (10k, 5, 0) and (10k, 5, 3).
    for (int k = 0; k < 3; ++k) {
      FlyingEnemy entry;
      entry.Entity.asset = bat;
      // Start and route get separate marker objects even where the positions agree. Entry 2 starts
      // at (20, 5, 0) and its route runs between (20, 5, 0) and (20, 5, 3).
      entry.spawnPoint = Marker({10.0f * k, 5.0f, 0.0f});
      entry.points = {Marker({10.0f * k, 5.0f, 0.0f}), Marker({10.0f * k, 5.0f, 3.0f})};
      spawner->Entities.push_back(entry);
    }
  }
  // Makes a new object on each call and returns a reference by id, which is how the spawner's
  // fields name scene objects. The three entries use nine markers in all.
  ObjectRef Marker(glm::vec3 at) {
    GameObject& marker = scene.CreateObject("Point");
    marker.transform().SetPosition(at);
    return ObjectRef{marker.Id()};
  }

  EnemySO* bat = nullptr;
  GameObject* canvas = nullptr;
  AISpawnerInRoom* spawner = nullptr;
};

TEST_F(AISpawnerInRoomTest, EachEntryBecomesOneEnemyOnItsSpawnPointWithItsOwnPanelsAndRoute) {
  // The scene starts in this first frame, and the enemies are made with it; the list must not be
  // read for them before.
  engine.Frame(0.02);
  const auto& enemies = spawner->GetSpawnedEntities();
  ASSERT_EQ(enemies.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    AIController* ai = enemies[size_t(k)].Get();
    EXPECT_EQ(ai->gameObject().Parent(), &spawner->gameObject());
    EXPECT_EQ(ai->transform().Position(), glm::vec3(10.0f * k, 0.0f, 0.0f)) << "on its point, put on the ground by Walk";
    EXPECT_EQ(ai->CurrentStateKind(), EntityStateEnum::Walk);
    EXPECT_EQ(ai->Spawner(), spawner);
    EXPECT_EQ(ai->Player(), slime);
    EXPECT_EQ(ai->Transactions, bat->Transactions);
    // The enemy holds its panels through an interface, so the cast is needed to reach the recorded
    // data. It gives null if another component was wired in, which the asserts stop on before the
    // pointers are used.
    auto* images = dynamic_cast<TestEnemyPanel*>(ai->InfoPanel.Get());
    auto* texts = dynamic_cast<TestEnemyPanel*>(ai->InfoPanelValuesAmount.Get());
    ASSERT_NE(images, nullptr);
    ASSERT_NE(texts, nullptr);
    EXPECT_NE(images, texts);
    // The health bar and the picture panel are one and the same object, while the texts live on a
    // second one.
    EXPECT_EQ(ai->HealthBarSlider.Get(), images);
    EXPECT_EQ(images->gameObject().Parent(), canvas);
    EXPECT_EQ(images->target, &ai->gameObject());
    EXPECT_EQ(texts->resources, bat->Transactions);
    EXPECT_EQ(ai->gameObject().GetComponent<AIFlyingPatrule>()->points.size(), 2u);
  }
  EXPECT_TRUE(spawner->CanSpawn());

  // Around its route a few times: each enemy keeps to its own line x = 10k.
  std::vector<int> steps;
  // Enemy 1's route index is noted only when it changes. With two route points, five notes such as
  // 0, 1, 0, 1, 0 mean at least four switches, which a single trip out and back could not give.
  for (int tick = 0; tick < 120; ++tick) {
    Steps(2);
    int step = enemies[1].Get()->gameObject().GetComponent<AIFlyingPatrule>()->currentStep;
    if (steps.empty() || steps.back() != step) steps.push_back(step);
  }
  EXPECT_GE(steps.size(), 5u) << "the route loops";
  for (int k = 0; k < 3; ++k) {
    glm::vec3 p = enemies[size_t(k)].Get()->transform().Position();
    EXPECT_FLOAT_EQ(p.x, 10.0f * k);
    EXPECT_LE(p.z, 3.0f);
    // The enemies stood at height 0 after the first frame, so a height above 0 here comes from the
    // flight itself.
    EXPECT_GT(p.y, 0.0f) << "flying lifts it toward its route";
  }
}

TEST_F(AISpawnerInRoomTest, UnloadingHidesEveryEnemyLoadingShowsThemFreezingChangesNothing) {
  LogCapture log;
  engine.Frame(0.02);
  const auto& enemies = spawner->GetSpawnedEntities();
  // One enemy is hidden by hand so that the list is mixed. Freezing must then leave enemy 0 hidden
  // and enemy 1 shown, which would not hold if it set them all alike.
  enemies[0].Get()->gameObject().SetActive(false);
  spawner->SetState(ObjectState::Freezed);
  EXPECT_FALSE(enemies[0].Get()->gameObject().ActiveSelf());
  EXPECT_TRUE(enemies[1].Get()->gameObject().ActiveSelf());
  spawner->SetState(ObjectState::Unloaded);
  for (auto& ref : enemies) EXPECT_FALSE(ref.Get()->gameObject().ActiveSelf());
  EXPECT_TRUE(spawner->gameObject().ActiveSelf()) << "the spawner itself stays";
  EXPECT_EQ(spawner->GetState(), ObjectState::Unloaded);
  spawner->SetState(ObjectState::Loaded);
  for (auto& ref : enemies) EXPECT_TRUE(ref.Get()->gameObject().ActiveSelf()) << "whatever its state before";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded"));
  // The enemy is switched off but its entry stays: index 2 of the same list still resolves on the
  // next line.
  spawner->DeleteFromList(*enemies[2].Get());
  EXPECT_FALSE(enemies[2].Get()->gameObject().ActiveSelf());
  // A room spawner has no area to report, so the answer is a zero range together with an error in
  // the log.
  Sides none = spawner->GetSidesInfo();
  EXPECT_EQ(none.x, (std::pair{0.0f, 0.0f}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no rectangle"));
}

TEST_F(AISpawnerInRoomTest, AStateGivenBeforeSceneStartFindsTheEnemiesMade) {
  // No frame has run yet, so this call has to make the enemies before it can hide them. The size
  // assert keeps the loop below from passing on an empty list.
  spawner->SetState(ObjectState::Unloaded);
  ASSERT_EQ(spawner->GetSpawnedEntities().size(), 3u);
  for (auto& ref : spawner->GetSpawnedEntities()) EXPECT_FALSE(ref.Get()->gameObject().ActiveSelf());
  // The scene start comes after the enemies exist and must not make a second set, which would
  // bring the list to 6.
  engine.Frame(0.02);
  EXPECT_EQ(spawner->GetSpawnedEntities().size(), 3u) << "made once";
}

}  // namespace
}  // namespace gloop
