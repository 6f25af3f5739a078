/*
 * Drives quest tasks through the game's own events: a test authors quest assets, starts a run,
 * raises events such as EnemyGlobalDie or OpenLocationEvent, then reads back state, amount, marker
 * calls and the save file. Assets are authored before Start. After another Start the quests are
 * fetched again by name, so that the checks read the objects of the current run.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "QuestFixture.h"
#include "engine/AssetDatabase.h"
#include "engine/Scene.h"
#include "engine/localization/Localizer.h"
#include "game/quests/HuntQuestTask.h"
#include "game/quests/KillQuestTask.h"
#include "game/quests/OpenLocationQuestTask.h"
#include "game/quests/ScanQuestTask.h"

namespace gloop::questtest {
namespace {

class QuestTasksTest : public QuestTest {
 protected:
  void FollowMarkers() {
    markers.clear();
    // The subscription goes through the current run's Events(), so this is called after a Start
    // and before the step that raises the markers.
    _markers = Events().OnShowHuntTarget.Subscribe(
        [this](const std::string& key, bool show, bool any) { markers.emplace_back(key, show, any); });
  }
  // Key, show flag and any-type flag of each raise, in the order they came.
  std::vector<std::tuple<std::string, bool, bool>> markers;

 private:
  Connection _markers;
};

TEST_F(QuestTasksTest, KillAndHuntCountTheirKindCompleteAtTheAimAndHideTheirMarkers) {
  Author("Kill", "KillQuestTask", {{"id", 1}, {"aim", 3}, {"enemyTypeKey", "Guard"}});
  Author("Hunt", "HuntQuestTask", {{"id", 2}, {"aim", 3}, {"enemyTypeKey", "Guard"}});
  for (const char* name : {"Kill", "Hunt"}) {
    SCOPED_TRACE(name);
    Start();
    FollowMarkers();
    auto& quest = Quest<KillQuestTask>(name);
    quest.TakeQuestTask();
    // The kill event comes for every zone enemy's death, the slime's kills and the allies' alike.
    for (const char* kind : {"Guard", "Scientist", "Guard"}) Events().EnemyGlobalDie.Raise(kind);
    // Two of the three kills match the Guard key, so the amount is 2 of 3 and the quest stays
    // open.
    EXPECT_EQ(quest.state, QuestState::Active);
    EXPECT_EQ(quest.amount, 2);
    Events().EnemyGlobalDie.Raise("Guard");
    EXPECT_EQ(quest.state, QuestState::Done);
    EXPECT_EQ(analytics.back().first, "quest_complete");
    using M = std::tuple<std::string, bool, bool>;
    // One show on taking and one hide on completion; the kills between them raise no marker call.
    EXPECT_EQ(markers, (std::vector<M>{M{"Guard", true, false}, M{"Guard", false, false}}));
    Events().EnemyGlobalDie.Raise("Guard");
    EXPECT_EQ(quest.amount, 3) << "a done quest has stopped counting";
    // Hunt is stored at index 0 and Kill at 1, so a quest's place follows neither its id nor the
    // authoring order.
    EXPECT_EQ(SavedFile()["playerSaveData"][name == std::string("Kill") ? 1 : 0]["amount"], 3);
  }
}

TEST_F(QuestTasksTest, AnyTypeCountsEveryKindAndCancellingHidesTheMarkers) {
  Author("Any", "KillQuestTask", {{"id", 1}, {"aim", 10}, {"enemyTypeKey", ""}, {"anyType", true}});
  Start();
  FollowMarkers();
  auto& quest = Quest<KillQuestTask>("Any");
  quest.TakeQuestTask();
  for (const char* kind : {"Guard", "Scientist", "Rat"}) Events().EnemyGlobalDie.Raise(kind);
  EXPECT_EQ(quest.amount, 3);
  quest.CancelTask();
  using M = std::tuple<std::string, bool, bool>;
  EXPECT_EQ(markers, (std::vector<M>{M{"", true, true}, M{"", false, true}})) << "no markers stay after a cancel";
  Start();
  FollowMarkers();
  Quest<KillQuestTask>("Any").TakeQuestTask();
  Quit();
  // Passing false leaves holder->Init() to the test, which has to subscribe first or it would miss
  // the markers raised during Init.
  Start(false);
  FollowMarkers();
  holder->Init();
  EXPECT_EQ(markers, (std::vector<M>{M{"", true, true}})) << "a quest active at start shows its markers again";
}

TEST_F(QuestTasksTest, ListenersOfTheFinalStepSeeTheFinishedQuest) {
  Author("One", "KillQuestTask", {{"id", 1}, {"aim", 1}, {"enemyTypeKey", "Guard"}});
  Start();
  auto& quest = Quest<KillQuestTask>("One");
  quest.TakeQuestTask();
  std::vector<std::string> seen;
  Connection a = Events().AdvancementEvent.Subscribe([&] { seen.push_back("advance:" + std::to_string(int(quest.state))); });
  Connection c = Events().CompletQuestEvent.Subscribe([&] { seen.push_back("complete"); });
  Events().EnemyGlobalDie.Raise("Guard");
  // With an aim of 1 a single kill finishes the quest; completion is announced before the advance,
  // whose listener already reads the Done state, printed as 2.
  EXPECT_EQ(seen, (std::vector<std::string>{"complete", "advance:2"}));
}

TEST_F(QuestTasksTest, AnEventThatDoesNotMatchIsNotSaved) {
  Author("Door", "OpenLocationQuestTask", {{"id", 1}, {"aim", 1}, {"key", 5}});
  Start();
  Quest("Door").TakeQuestTask();
  // With the file removed after the take, its presence later shows that an event wrote it anew.
  std::filesystem::remove(SavePath());
  Events().OpenLocationEvent.Raise(4);
  EXPECT_FALSE(FileExists(SavePath()));
  Events().OpenLocationEvent.Raise(5);
  EXPECT_TRUE(FileExists(SavePath()));
}

TEST_F(QuestTasksTest, OpenLocationQuestActiveBeforeARestartCompletesOnItsDoor) {
  Author("Door", "OpenLocationQuestTask", {{"id", 1}, {"aim", 1}, {"key", 5}});
  Start();
  Quest("Door").TakeQuestTask();
  // The quest is still active when the run starts again, so it has to listen without a second
  // TakeQuestTask.
  Start();
  auto& quest = Quest<OpenLocationQuestTask>("Door");
  EXPECT_TRUE(quest.Listening());
  Events().OpenLocationEvent.Raise(4);
  EXPECT_EQ(quest.state, QuestState::Active);
  Events().OpenLocationEvent.Raise(5);
  EXPECT_EQ(quest.state, QuestState::Done);
  EXPECT_FALSE(quest.Listening());
}

TEST_F(QuestTasksTest, ScanQuestCountsEachClaimOnceTakenOrNot) {
  Author("Scan", "ScanQuestTask", {{"id", 1}, {"aim", 3}});
  Start();
  auto& scan = Quest<ScanQuestTask>("Scan");
  EXPECT_TRUE(scan.Listening()) << "listens from the start whatever its state";
  Events().ScanCurrentQuestEvent.Raise();
  EXPECT_EQ(scan.amount, 1);
  scan.TakeQuestTask();
  Events().ScanCurrentQuestEvent.Raise();
  EXPECT_EQ(scan.amount, 2) << "taking it does not make each claim count twice";
  scan.CancelTask();
  Start();
  auto& untaken = Quest<ScanQuestTask>("Scan");
  EXPECT_EQ(untaken.state, QuestState::NotUse);
  Events().ScanCurrentQuestEvent.Raise();
  // The amount of 2 outlives the cancel and the restart, so one more claim makes 3 of 3.
  EXPECT_EQ(untaken.state, QuestState::Done) << "reaching the aim completes it even untaken";
}

}  // namespace
}  // namespace gloop::questtest
