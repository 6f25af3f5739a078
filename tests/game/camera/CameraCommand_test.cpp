/*
 * Plays camera shows frame by frame in a small simulated world and checks where the guide walks,
 * how long it dwells and what stays frozen or hidden meanwhile. Each test calls Start first, then
 * queues places through a level-up, AddObject, the quest link or a key, and steps time until
 * endings counts a hand-back or a fixed span has passed. The expected times come from floor
 * distances, the guide's 10 m/s and a 3 s dwell, so changing the fixture's speed or positions
 * changes them too.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <optional>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "engine/navigation/NavComponents.h"
#include "engine/render_model/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraCommand.h"
#include "game/camera/CameraFixture.h"
#include "game/camera/CameraShake.h"
#include "game/camera/VirtualCamera.h"
#include "game/player/SlimePlayerController.h"
#include "game/player/Vendor.h"
#include "game/progression/PlayerExperience.h"
#include "game/quests/QuestCameraShow.h"
#include "game/world/Door.h"
#include "game/world/WorldEvents.h"

namespace gloop {
namespace {

using testing::CameraRun;
using testing::kStep;

struct CameraShow : ::testing::Test {
  // Reads cameraFields while building the scene, so a test that overrides a field must set it
  // before this call. The first frame runs before the subscription, so endings counts only what
  // happens after it.
  void Start(Json doorNames, Json extra = Json::array()) {
    run.SetUpLevels();
    run.AddSlimeProperties();
    run.Load(testing::CameraScene(std::move(doorNames), std::move(extra), cameraFields));
    run.Frames(1);
    ended = Show().OnEndAnimation().Subscribe([this] { ++endings; });
  }
  // Adds exactly the tutorial's experience, which takes the run from level 0 to level 1 and so
  // queues the doors whose lvl is 1.
  void LevelUp() { GameManager::Registry(run.engine).ExperienceSystem->AddExpirience(PlayerExperience::kTutorialExperience); }
  CameraCommand& Show() { return run.Get<CameraCommand>("Main Camera"); }
  SlimePlayerController& Slime() { return run.Get<SlimePlayerController>("Slime"); }
  Door& D(const std::string& name) { return run.Get<Door>(name); }
  float Gain() { return run.Get<VirtualCamera>("VirtualCamera").noise.amplitudeGain; }
  double Now() { return run.engine.Time().TimeAsDouble(); }
  bool InterfaceShown() { return run.Get<Canvas>("Canvas").Enabled(); }

  CameraRun run;
  Json cameraFields = Json::object();
  int endings = 0;
  // Keeps the subscription whose handler captures this fixture. Declared last, it is destroyed
  // before endings and run.
  Connection ended;
};

// The route is worked from the door positions: slime at 0, A at x = 6, B at x = -6, then home,
// which makes legs of 6, 12 and 6 m.
TEST_F(CameraShow, ALevelUpVisitsBothNewDoorsWithShakeAndDwellThenReturnsToTheSlime) {
  Start({"A", "B", "C"}, Json::array({testing::LevelDoor("A", 1, 2, {6, 0, 0}), testing::LevelDoor("B", 1, 3, {-6, 0, 0}),
                                      testing::LevelDoor("C", 2, 4, {0, 0, 6})}));
  ASSERT_TRUE(D("A").GetIsClosed());
  LevelUp();
  ASSERT_EQ(Show().Queue().size(), 3u) << "A, B and the slime; C belongs to the next level";

  double start = Now();
  // Each stays empty until its moment is first seen, so later frames cannot overwrite the recorded
  // time or gain.
  std::optional<double> openedA, openedB, gainHalfwayA;
  bool alwaysFrozen = true, alwaysImmune = true, alwaysHidden = true, bClosedWhileAtA = true;
  // The frame cap keeps a show that never ends from hanging the test; the checks after the loop
  // then fail instead.
  for (int frame = 0; frame < 1000 && endings == 0; ++frame) {
    run.Frames(1);
    if (!openedA && !D("A").GetIsClosed()) {
      openedA = Now();
      EXPECT_FLOAT_EQ(Gain(), 2.0f) << "the door opens with a shake of the show's magnitude";
    }
    // Samples once, on the first frame at or past half of the 3 s fade. The 1e-6 absorbs rounding
    // in the summed frame times.
    if (openedA && !gainHalfwayA && Now() >= *openedA + 1.5 - 1e-6) gainHalfwayA = Gain();
    if (openedA && !openedB && D("B").GetIsClosed() == false) openedB = Now();
    if (openedA && !openedB && Now() < *openedA + 3.0 - 1e-6) bClosedWhileAtA = bClosedWhileAtA && D("B").GetIsClosed();
    // The frame on which the show ends is left out, because the slime and the interface are
    // already restored by then.
    if (endings == 0) {
      alwaysFrozen = alwaysFrozen && !Slime().isAlive;
      alwaysImmune = alwaysImmune && Slime().IsImmortal();
      alwaysHidden = alwaysHidden && !InterfaceShown();
    }
  }
  ASSERT_TRUE(openedA && openedB);
  EXPECT_NEAR(*openedA - start, 0.6, 0.1) << "6 m at 10 m/s";
  ASSERT_TRUE(gainHalfwayA);
  // The fade is linear: 2 x (1 - 1.5 / 3) = 1. The tolerance covers a sample taken up to a frame
  // late.
  EXPECT_NEAR(*gainHalfwayA, 1.0f, 0.02f) << "half of the fading shake after half its time";
  EXPECT_TRUE(bClosedWhileAtA) << "the second door waits for the dwell at the first";
  EXPECT_NEAR(*openedB - *openedA, 3.0 + 1.2, 0.1) << "3 s at A, then 12 m to B";
  EXPECT_TRUE(alwaysFrozen);
  EXPECT_TRUE(alwaysImmune) << "enemies do not attack during the show";
  EXPECT_TRUE(alwaysHidden);
  EXPECT_NEAR(Now() - *openedB, 3.0 + 0.6, 0.1) << "3 s at B, then 6 m back to the slime";

  EXPECT_EQ(endings, 1);
  EXPECT_TRUE(D("C").GetIsClosed());
  EXPECT_FALSE(run.Get<Animator>("A").Enabled()) << "the door's animation is turned off after its dwell";
  EXPECT_FALSE(run.Get<Animator>("B").Enabled());
  EXPECT_TRUE(Slime().isAlive);
  EXPECT_FALSE(Slime().IsImmortal());
  EXPECT_TRUE(InterfaceShown());
  EXPECT_EQ(run.Object("Slime/Guide").Parent(), &run.Object("Slime")) << "the guide rides with the slime again";
  EXPECT_FALSE(run.Get<NavMeshAgent>("Slime/Guide").Enabled());
  EXPECT_EQ(run.Get<VirtualCamera>("VirtualCamera").Follow(), &run.Object("CameraTarget"));

  // A further second with an empty queue must not signal another ending, and it gives the rig time
  // to settle at zero gain.
  run.Seconds(1.0);
  EXPECT_EQ(endings, 1) << "an idle camera hands nothing back";
  EXPECT_FLOAT_EQ(Gain(), 0.0f);
}

TEST_F(CameraShow, TheCameraFollowsTheGuideDuringAShowAndCatchesUpByAnEighthPerFrame) {
  Start({"A"}, Json::array({testing::LevelDoor("A", 1, 2, {6, 0, 0})}));
  LevelUp();
  // Looked up before the frame runs, because the show detaches the guide and the path through the
  // slime no longer leads to it.
  GameObject& guide = run.Object("Slime/Guide");
  glm::vec3 before = run.Object("Main Camera").transform().Position();
  run.Frames(1);
  EXPECT_EQ(run.Get<VirtualCamera>("VirtualCamera").Follow(), &guide);
  EXPECT_EQ(guide.Parent(), nullptr) << "the guide walks on its own";
  // This frame read the guide where it stood before walking: at the slime, at the origin.
  glm::vec3 after = run.Object("Main Camera").transform().Position();
  // The goal is the guide's position plus the scene's _distanceFromObject. One frame covers an
  // eighth of the gap, so a gap of 8 m would shrink to 7 m.
  glm::vec3 expected = before + (glm::vec3(0, 8, -2.5f) - before) * 0.125f;
  EXPECT_NEAR(glm::length(after - expected), 0.0f, 1e-5f);
}

// With no doors the queue holds only the slime. The guide already stands there, so the single
// frame both starts and ends the show, without a 3 s dwell.
TEST_F(CameraShow, ALevelWithoutDoorsStillShowsTheSlimeAndEndsAtOnce) {
  Start(Json::array());
  LevelUp();
  EXPECT_EQ(Show().Queue().size(), 1u);
  run.Frames(1);
  EXPECT_EQ(endings, 1);
  EXPECT_TRUE(Show().Queue().empty());
  EXPECT_TRUE(Slime().isAlive);
  EXPECT_TRUE(InterfaceShown());
}

TEST_F(CameraShow, AnOpenDoorIsVisitedAndWaitedAtWithoutAShake) {
  // A lvl of -1 makes the door start open, which the next assertion confirms before the test
  // relies on it.
  Start(Json::array(), Json::array({testing::LevelDoor("Open", -1, 7, {4, 0, 0})}));
  ASSERT_FALSE(D("Open").GetIsClosed());
  std::vector<int> announced;
  Connection c = run.engine.Service<WorldEvents>().OpenLocationEvent.Subscribe([&](int room) { announced.push_back(room); });
  // The slime is not queued, so the show ends at the door when its dwell is over and the expected
  // time has no walk home: 4 m / 10 m/s + 3 s = 3.4 s.
  Show().AddObject(run.Object("Open"));
  double start = Now();
  while (endings == 0 && Now() < start + 20) {
    run.Frames(1);
    EXPECT_FLOAT_EQ(Gain(), 0.0f);
  }
  EXPECT_EQ(endings, 1);
  EXPECT_NEAR(Now() - start, 0.4 + 3.0, 0.1) << "walked there and waited the full dwell";
  EXPECT_TRUE(announced.empty()) << "an open door is not opened again";
}

TEST_F(CameraShow, PlacesQueuedDuringAShowAreVisitedInTheSameShow) {
  Start(Json::array(), Json::array({testing::LevelDoor("Open", -1, 7, {4, 0, 0}), {{"name", "Spot"}, {"position", {0, 0, 4}}}}));
  Show().AddObject(run.Object("Open"));
  // The guide arrives after 0.4 s and dwells until about 3.4 s, so at 1 s the new places join the
  // queue in the middle of the dwell.
  run.Seconds(1.0);
  Show().AddObject(std::vector<GameObject*>{&run.Object("Spot"), &run.Object("Slime")});
  // The guide has no parent while the show runs, so it is found by its bare name instead of
  // through the slime.
  GameObject& guide = run.Object("Guide");
  bool reachedSpot = false;
  for (int frame = 0; frame < 1000 && endings == 0; ++frame) {
    run.Frames(1);
    reachedSpot = reachedSpot || glm::length(guide.transform().Position() - glm::vec3(0, 0, 4)) < 1e-4f;
  }
  EXPECT_TRUE(reachedSpot);
  EXPECT_EQ(endings, 1) << "one show, one hand-back";
}

TEST_F(CameraShow, TheQuestGiverShowDwellsWithItsAnimationThenHandsBackThroughTheRunsLink) {
  Json giver = {{"name", "Giver"}, {"position", {0, 0, 5}}, {"components", {{{"type", "Animator"}}, {{"type", "Vendor"}}}}};
  // Must come before Start, which merges this field into the CameraCommand while building the
  // scene.
  cameraFields["_mainQuestGiver"] = "Giver";
  Start(Json::array(), Json::array({giver}));
  // The quest window reaches the show through the run's link, as a claimed reward does.
  IQuestgiverCameraShow* link = run.engine.Service<QuestCameraLink>().camera;
  ASSERT_EQ(link, &Show());
  link->ShowQuestgiver();
  ASSERT_EQ(Show().Queue(), (std::vector<GameObject*>{&run.Object("Giver"), &run.Object("Slime")}));

  Animator& animation = run.Get<Animator>("Giver");
  // The value -1 means not seen yet. The dwell starts on the first frame with the flag set and
  // ends on the first later frame with it cleared.
  double start = Now(), dwellStart = -1, dwellEnd = -1;
  while (endings == 0 && Now() < start + 20) {
    run.Frames(1);
    bool completing = animation.GetBool("CompletQuest");
    if (completing && dwellStart < 0) dwellStart = Now();
    if (!completing && dwellStart >= 0 && dwellEnd < 0) dwellEnd = Now();
  }
  EXPECT_EQ(endings, 1);
  EXPECT_NEAR(dwellStart - start, 0.5, 0.1) << "5 m at 10 m/s";
  EXPECT_NEAR(dwellEnd - dwellStart, 3.0, 0.05);
  EXPECT_NEAR(Now() - dwellEnd, 0.5, 0.1) << "back to the slime, then control returns";
  EXPECT_FALSE(animation.GetBool("CompletQuest"));
}

TEST_F(CameraShow, AStuckGuideHandsControlBackAfterFiveSecondsAndTheShowTriesAgain) {
  // An island the guide cannot walk to from the slime's floor.
  Start(Json::array(), Json::array({testing::FloorObject("Island", {100, 0, 0}, {4, 4}),
                                    {{"name", "Far"}, {"position", {100, 0, 0}}}}));
  Show().AddObject(run.Object("Far"));
  // Stopping two steps short of 5 s and then running four more brackets the timeout to within two
  // steps on either side.
  run.Seconds(5.0 - 2 * kStep);
  EXPECT_EQ(endings, 0);
  EXPECT_FALSE(InterfaceShown());
  run.Seconds(4 * kStep);
  EXPECT_EQ(endings, 1) << "control came back after 5 s without the guide moving";
  // Nothing follows Far in the queue, so the timeout ends the show without dropping it, and the
  // next frame starts a new attempt with its own 5 s wait.
  EXPECT_EQ(Show().Queue().size(), 1u) << "the place stays queued";
  run.Frames(1);
  EXPECT_FALSE(InterfaceShown()) << "the show resumed on the next frame";
  EXPECT_TRUE(Slime().IsImmortal());
  run.Seconds(5.1);
  EXPECT_EQ(endings, 2);
}

// Unlike a lone stuck place, Far has the slime queued behind it. The timeout drops Far and moves
// on, and since the guide never left the slime, the same show can finish there.
TEST_F(CameraShow, APlaceTheGuideCannotReachBeforeTheSlimeIsGivenUpAndTheSlimeMovesAgain) {
  Start(Json::array(), Json::array({testing::FloorObject("Island", {100, 0, 0}, {4, 4}),
                                    {{"name", "Far"}, {"position", {100, 0, 0}}}}));
  Show().AddObject(run.Object("Far"));
  Show().AddObject(run.Object("Slime"));
  run.Seconds(5.0 - 2 * kStep);
  EXPECT_EQ(endings, 0);
  EXPECT_FALSE(Slime().isAlive) << "frozen while the show runs";
  run.Seconds(1.0);
  EXPECT_EQ(endings, 1) << "the show went on to the slime";
  EXPECT_TRUE(Show().Queue().empty());
  EXPECT_TRUE(Slime().isAlive);
  EXPECT_FALSE(Slime().IsImmortal());
}

TEST_F(CameraShow, APlaceOffTheFloorIsReachedAsNearAsTheFloorAllows) {
  // A closed door's frame blocks the walkable floor around the place itself.
  Json blocked = {{"name", "Blocked"},
                  {"position", {6, 0, 0}},
                  {"components", {{{"type", "NavMeshObstacle"}, {"fields", {{"size", {2, 2, 2}}}}}}}};
  Start(Json::array(), Json::array({blocked}));
  Show().AddObject(run.Object("Blocked"));
  Show().AddObject(run.Object("Slime"));
  // Even a full dwell fits: 0.6 s out, 3 s waiting and 0.6 s back make 4.2 s. A guide stuck at the
  // obstacle would use up its 5 s wait only after this point, so an ending here means it arrived.
  run.Seconds(5.0);
  EXPECT_EQ(endings, 1) << "the show went on to the slime instead of waiting for ever";
  EXPECT_TRUE(Slime().isAlive);
}

TEST_F(CameraShow, AShowEndingLeavesADeadSlimeToItsRespawnAndSkipsDestroyedPlaces) {
  Start(Json::array(), Json::array({{{"name", "Gone"}, {"position", {3, 0, 0}}}}));
  // Killed before anything is queued, so the show finds the slime already not alive and has to
  // leave that state as it was.
  Slime().DisablePlayer();  // the death screen is up
  Show().AddObject(run.Object("Gone"));
  Show().AddObject(run.Object("Slime"));
  // Destroyed while still first in the queue, so the show has to pass over it to reach the slime.
  run.engine.GetScene().Destroy(run.Object("Gone"));
  run.Seconds(0.5);
  EXPECT_EQ(endings, 1);
  EXPECT_FALSE(Slime().isAlive) << "the show did not freeze it, so it does not wake it";
  EXPECT_FALSE(Slime().IsImmortal());
}

TEST_F(CameraShow, DeveloperKeysQueueTheDoorsOfTheNextTestLevelAndAddExperience) {
  Start({"A"}, Json::array({testing::LevelDoor("A", 1, 2, {6, 0, 0})}));
  run.engine.GetInput().PressKey("O");
  run.Frames(1);
  // The key queues the doors of lvl 1 and leaves temp_lvl one higher, ready for the next press.
  EXPECT_EQ(Show().temp_lvl, 2);
  // A is still queued after one frame because its 6 m walk has only begun.
  EXPECT_EQ(Show().Queue(), (std::vector<GameObject*>{&run.Object("A"), &run.Object("Slime")}));
  // Released so that the next frame carries P alone.
  run.engine.GetInput().ReleaseKey("O");
  int level = GameManager::Registry(run.engine).ExperienceSystem->Level();
  run.engine.GetInput().PressKey("P");
  run.Frames(1);
  EXPECT_GT(GameManager::Registry(run.engine).ExperienceSystem->Level(), level);
}

}  // namespace
}  // namespace gloop
