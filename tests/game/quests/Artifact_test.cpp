/*
 * Follows artefacts through hiding, showing, picking and restarting, with real frames moving a
 * tagged slime into their trigger boxes. Taking the quest shows the artefacts of its key and
 * writes "Active" for each in the store; a pick removes the object, writes "Done" and raises the
 * quest's amount. The order of calls matters: `Start` opens the run, `BuildWorld` fills its scene,
 * and a frame must pass before visibility is checked. The last test needs no quest and checks the
 * bobbing of `Shape` alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "QuestFixture.h"
#include "engine/AssetDatabase.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/localization/Localizer.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/quests/Artifact.h"
#include "game/quests/FindQuestTask.h"
#include "game/quests/Shape.h"

namespace gloop::questtest {
namespace {

// A find quest for key 4 with aim 2, and three of its artefacts ten units apart along x.
class ArtifactTest : public QuestTest {
 protected:
  // The asset file has to exist before `Start`, which loads the asset folder.
  ArtifactTest() { Author("Find", "FindQuestTask", {{"id", 7}, {"aim", 2}, {"key", 4}}); }

  void BuildWorld() {
    for (int i = 1; i <= 3; ++i) {
      GameObject& object = engine->GetScene().CreateObject("Artifact" + std::to_string(i));
      object.transform().SetPosition({10.0f * float(i - 1), 0.0f, 0.0f});
      // The model must stay the first child, because `Shown` reads `Children()[0]`.
      engine->GetScene().CreateObject("Model", &object);
      auto* box = object.AddComponent<BoxCollider>();
      box->isTrigger = true;
      object.AddComponent<Shape>();
      auto* artifact = object.AddComponent<Artifact>();
      artifact->idKey = 4;
      artifact->idArtifact = i;
      artifacts[i - 1] = ObjectRef{object.Id()};
    }
    GameObject& slime = engine->GetScene().CreateObject("Slime");
    slime.SetTag("Player");
    // The slime waits 50 units away along z, clear of the artefacts, so nothing is picked before
    // `SlimeTo` puts it on their line at z = 0.
    slime.transform().SetPosition({0.0f, 0.0f, -50.0f});
    slime.AddComponent<Rigidbody>()->isKinematic = true;
    slime.AddComponent<SphereCollider>();
    _slime = ObjectRef{slime.Id()};
  }
  GameObject* ArtifactObject(int i) { return artifacts[i - 1].Get(engine->GetScene()); }
  // True when the object still exists, its model is active and its trigger is enabled. A picked
  // artefact gives false here, just as a hidden one does.
  bool Shown(int i) {
    GameObject* object = ArtifactObject(i);
    return object && object->Children()[0]->ActiveSelf() && object->GetComponent<BoxCollider>()->Enabled();
  }
  void SlimeTo(float x) {
    _slime.Get(engine->GetScene())->transform().SetPosition({x, 0.0f, 0.0f});
    engine->Frame(0.02);
    engine->Frame(0.02);
  }

  // Held as references looked up in the scene, not as pointers, since a picked artefact's object
  // is destroyed during the test.
  ObjectRef artifacts[3];

 private:
  ObjectRef _slime;
};

TEST_F(ArtifactTest, FindQuestWithAimTwoCompletesOnTheSecondOfThreeArtefacts) {
  Start();
  BuildWorld();
  engine->Frame(0.02);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Shown(i)) << "hidden until the quest is taken: " << i;
  auto& find = Quest<FindQuestTask>("Find");
  find.TakeQuestTask();
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Shown(i));
    EXPECT_EQ(store->GetString("4-" + std::to_string(i)), "Active");
  }
  SlimeTo(0.0f);
  EXPECT_EQ(ArtifactObject(1), nullptr) << "a picked artefact is removed";
  EXPECT_EQ(store->GetString("4-1"), "Done");
  EXPECT_EQ(find.amount, 1);
  // The second pick brings the amount from 1 to 2, which equals the aim, while artefact 3 is still
  // ten units away at x = 20.
  SlimeTo(10.0f);
  EXPECT_EQ(find.state, QuestState::Done);
  EXPECT_EQ(find.amount, 2);
  ASSERT_NE(ArtifactObject(3), nullptr);
  EXPECT_TRUE(Shown(3)) << "the third artefact stays in the world";
}

TEST_F(ArtifactTest, AfterARestartPickedArtefactsStayGoneAndTheRestAppear) {
  Start();
  BuildWorld();
  engine->Frame(0.02);
  Quest("Find").TakeQuestTask();
  SlimeTo(0.0f);
  ASSERT_EQ(Quest("Find").amount, 1);
  Quit();

  // Neither pass picks anything new, so both begin with the same saved amount of 1. The key "4-3"
  // is deleted in each pass because showing the artefact may write it again.
  for (bool holderFirst : {true, false}) {
    SCOPED_TRACE(holderFirst ? "quests start before the artefacts" : "artefacts start before the quests");
    // The holder is created but not started, which lets the loop choose whether `Init` comes
    // before or after the artefacts' first frame.
    Start(false);
    // Artefact 3 arrived with an update of the world and was never shown.
    store->DeleteKey("4-3");
    BuildWorld();
    if (holderFirst) holder->Init();
    engine->Frame(0.02);
    if (!holderFirst) holder->Init();
    EXPECT_FALSE(Shown(1)) << "picked before the restart; showing it again would let it count twice";
    EXPECT_EQ(store->GetString("4-1"), "Done");
    EXPECT_TRUE(Shown(2));
    EXPECT_TRUE(Shown(3)) << "the active quest calls every artefact of its key";
    SlimeTo(0.0f);
    EXPECT_EQ(Quest("Find").amount, 1) << "nothing to pick where the first one was";
    Quit();
  }
}

TEST_F(ArtifactTest, TheIdleBobRisesTwoAndAHalfUnitsAndRestartsFromRest) {
  Start();
  GameObject& object = engine->GetScene().CreateObject("Artifact");
  object.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  auto* shape = object.AddComponent<Shape>();
  shape->moveAnimation();
  // Stops halfway up on purpose. If the second call took the current height as its base, the bob
  // would peak above 4.5, the resting 2 plus 2.5.
  engine->RunFor(1.5);
  shape->moveAnimation();  // shown again while bobbing: the quest was taken a second time
  engine->RunFor(3.0);
  EXPECT_NEAR(object.transform().LocalPosition().y, 4.5f, 0.05f);
  EXPECT_NEAR(object.transform().LocalPosition().x, 1.0f, 1e-4f);
  engine->RunFor(3.0);
  EXPECT_NEAR(object.transform().LocalPosition().y, 2.0f, 0.05f) << "and back down each `duration` seconds";
}

}  // namespace
}  // namespace gloop::questtest
