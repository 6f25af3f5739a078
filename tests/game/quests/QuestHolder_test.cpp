/*
 * Checks how quest progress travels between asset files, quest objects and the save file. A first
 * run resets every quest and writes the file; later runs lay its records over the values authored
 * in the assets, matching by id, so a missing or refused value leaves the asset's own in place.
 * The tests edit files between runs, after `Quit` and before `Start`, because loading happens in
 * `Start`. Each new run loads new quest objects, so references must be fetched again with `Quest`.
 * The last test follows a quest through claiming its reward and the analytics sent on the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "QuestFixture.h"
#include "engine/AssetDatabase.h"
#include "engine/Scene.h"
#include "engine/localization/Localizer.h"
#include "game/quests/KillQuestTask.h"
#include "game/quests/QuestsSaveData.h"

namespace gloop::questtest {
namespace {

class QuestHolderTest : public QuestTest {
 protected:
  // Call it before `Start`, which loads the files. In these fields state 1 is Active and 2 is
  // Done, and reward types 0 and 2 are Brain and Crystal, as the checks on claiming show.
  void AuthorThree() {
    // Authored mid-way, as a designer testing a quest might leave it: the first run must reset it.
    Author("A_Kill", "KillQuestTask",
           {{"id", 1}, {"aim", 5}, {"state", 1}, {"amount", 4}, {"enemyTypeKey", "Guard"},
            {"questName", {{"table", "Quests"}, {"entry", "KillName"}}},
            {"reward", Json::array({{{"Type", 0}, {"Value", 120}}, {{"Type", 2}, {"Value", 3}}})}});
    Author("B_Scan", "ScanQuestTask", {{"id", 2}, {"aim", 2}});
    Author("C_Plain", "BasicQuestSO", {{"id", 3}, {"aim", 1}, {"state", 2}});
  }
};

TEST_F(QuestHolderTest, FirstRunResetsEveryQuestAndWritesOneCompactRecordEach) {
  AuthorThree();
  Start();
  ASSERT_EQ(QuestHolder::listAllQuest(*engine).size(), 3u);
  // The prefixes A_, B_ and C_ fix the order by name, and the saved records below follow the same
  // order.
  EXPECT_EQ(QuestHolder::listAllQuest(*engine)[0], &Quest("A_Kill")) << "in the asset folder's order";
  for (BasicQuestSO* quest : QuestHolder::listAllQuest(*engine)) {
    SCOPED_TRACE(quest->Id());
    EXPECT_EQ(quest->state, QuestState::NotUse);
    EXPECT_EQ(quest->amount, 0);
  }
  // This mark outlives the run and separates a first run, which resets the quests, from a later
  // one, which does not, even if the save file is gone.
  EXPECT_EQ(store->GetString("QuestsInit"), "True");
  std::string text;
  ASSERT_TRUE(ReadFile(SavePath(), &text, nullptr));
  EXPECT_EQ(text, R"({"playerSaveData":[{"id":1,"state":0,"amount":0},)"
                  R"({"id":2,"state":0,"amount":0},{"id":3,"state":0,"amount":0}]})")
      << "byte for byte, each record's members as id, state, amount";
  EXPECT_EQ(text.find_first_of(" \n"), std::string::npos) << "written compactly: " << text;
}

TEST_F(QuestHolderTest, ProgressSurvivesARestartAndCancelAtThreeOfFiveRetakesFromThree) {
  AuthorThree();
  Start();
  auto& kill = Quest<KillQuestTask>("A_Kill");
  kill.TakeQuestTask();
  // Three kills of the aimed five, so the quest is cancelled while still unfinished.
  for (int i = 0; i < 3; ++i) Events().EnemyGlobalDie.Raise("Guard");
  kill.CancelTask();
  EXPECT_EQ(kill.state, QuestState::NotUse);
  EXPECT_EQ(kill.amount, 3) << "cancelling keeps the count";
  EXPECT_FALSE(kill.Listening());
  Events().EnemyGlobalDie.Raise("Guard");
  EXPECT_EQ(kill.amount, 3) << "a cancelled quest stops counting";

  // `Start` quits the previous run itself. `kill` belonged to that run's assets and must not be
  // used from here on.
  Start();
  auto& again = Quest<KillQuestTask>("A_Kill");
  EXPECT_EQ(again.state, QuestState::NotUse);
  EXPECT_EQ(again.amount, 3);
  EXPECT_FALSE(again.Listening()) << "a quest not taken does not listen at start";
  again.TakeQuestTask();
  // The count goes on from the saved 3: this kill makes 4, and the next makes 5, which meets the
  // aim and completes the quest.
  Events().EnemyGlobalDie.Raise("Guard");
  EXPECT_EQ(again.amount, 4);
  Events().EnemyGlobalDie.Raise("Guard");
  EXPECT_EQ(again.state, QuestState::Done);
  EXPECT_EQ(SavedFile()["playerSaveData"][0], Json::parse(R"({"id":1,"state":2,"amount":5})"));
}

TEST_F(QuestHolderTest, RecordsMatchQuestsByIdOnly) {
  AuthorThree();
  Start();
  Quit();
  // A record of a quest since removed, two quests sharing id 2, a record the game cannot have written,
  // and a quest that is new in this version (id 4) with no record.
  Author("D_Twin", "ScanQuestTask", {{"id", 2}, {"aim", 9}});
  Author("E_New", "BasicQuestSO", {{"id", 4}, {"aim", 2}, {"state", 1}, {"amount", 1}});
  // Id 2 appears twice with different values, 1/1 and then 2/8, so the checks can tell which
  // record was used. State 9 and amount -2 are the refused values, and id 99 matches no quest.
  ASSERT_TRUE(WriteFileAtomic(SavePath(), R"({"playerSaveData":[{"id":99,"state":3,"amount":7},
      {"id":2,"state":1,"amount":1},{"id":2,"state":2,"amount":8},{"id":3,"state":9,"amount":1},
      {"id":1,"state":1,"amount":-2}]})", nullptr));
  LogCapture log;
  Start();
  EXPECT_EQ(Quest("B_Scan").state, QuestState::Active);
  // The twin's file sets neither state nor amount, so the 1 has to come from the save.
  EXPECT_EQ(Quest("D_Twin").amount, 1) << "both quests with id 2 take the first record";
  EXPECT_EQ(Quest("D_Twin").state, QuestState::Active);
  EXPECT_EQ(Quest("E_New").state, QuestState::Active) << "a quest without a record keeps its asset values";
  EXPECT_EQ(Quest("E_New").amount, 1);
  // C_Plain was authored as Done and reset to NotUse in the first run, so Done here shows that the
  // asset's value was loaded anew.
  EXPECT_EQ(Quest("C_Plain").state, QuestState::Done) << "state 9 is refused; the asset's state stays";
  EXPECT_EQ(Quest("A_Kill").amount, 4) << "a negative count is refused; the asset's count stays";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Quest save record for id 3"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Quest save record for id 1"));
}

TEST_F(QuestHolderTest, MissingFileKeepsTheAssetsAndADamagedOneIsKeptAside) {
  AuthorThree();
  Start();
  Quest("A_Kill").TakeQuestTask();
  // Gives the inventory a saved amount, so the test can show later that a damaged quest file does
  // not affect other save data.
  Inventory().Add(std::vector<Transaction>{{CurrencyType::Crystal, 40}});
  Quit();

  // Removed after `Quit`, so that nothing written while the run closes can bring the file back.
  std::filesystem::remove(SavePath());
  {
    // The inner scope ends this capture before the next one begins, which keeps the two runs'
    // messages apart.
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("Save file does not exist"));
    EXPECT_EQ(Quest("A_Kill").state, QuestState::Active) << "the asset's authored state, not a reset";
    // The first run had reset the count to 0, so a 4 can come from nowhere but the asset.
    EXPECT_EQ(Quest("A_Kill").amount, 4);
  }
  Quit();

  // Cut off in the middle of a member name, as an interrupted write would leave it.
  const std::string damaged = R"({"playerSaveData":[{"id":1,"state":1,"amo)";
  ASSERT_TRUE(WriteFileAtomic(SavePath(), damaged, nullptr));
  LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not valid JSON: at line 1, column"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "quests start from their assets"));
  std::string kept;
  ASSERT_TRUE(ReadFile(SavePath() + ".damaged", &kept, nullptr));
  EXPECT_EQ(kept, damaged) << "the player's file is kept, byte for byte";
  EXPECT_FALSE(FileExists(SavePath()));
  EXPECT_EQ(Quest("A_Kill").state, QuestState::Active);
  EXPECT_EQ(Quest("A_Kill").amount, 4);
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Crystal), 40u) << "nothing else is lost";
  EXPECT_EQ(store->GetString("QuestsInit"), "True");

  // One matching kill lifts the asset's 4 to the aim of 5, and that change triggers the save.
  // Until then no file exists, because the damaged one was moved aside.
  Quest<KillQuestTask>("A_Kill").CheckIdKey("Guard");
  EXPECT_EQ(SavedFile()["playerSaveData"][0], Json::parse(R"({"id":1,"state":2,"amount":5})"))
      << "the next save writes a fresh file";
  Quit();
  // An empty array is valid JSON but lacks the expected object with "playerSaveData", and it is
  // set aside like unreadable text.
  ASSERT_TRUE(WriteFileAtomic(SavePath(), "[]", nullptr));
  Start();
  EXPECT_TRUE(FileExists(SavePath() + ".damaged-2")) << "a second damaged file does not replace the first";
}

TEST_F(QuestHolderTest, ClaimingPaysOnceAndAnalyticsNameTheQuestInTheCurrentLanguage) {
  AuthorThree();
  Start();
  BasicQuestSO& kill = Quest("A_Kill");
  // Locales follow the order of the table's texts, English, Russian, Italian, so 1 is Russian and
  // 2 is Italian. Switching between the two events shows that the name is looked up when each
  // event is sent.
  engine->Localization().SetSelectedLocale(1);
  kill.TakeQuestTask();
  engine->Localization().SetSelectedLocale(2);
  // Completes the quest directly, without the five kills.
  kill.CompleteTask();
  ASSERT_EQ(analytics.size(), 2u);
  EXPECT_EQ(analytics[0].first, "quest_accepted");
  EXPECT_EQ(analytics[0].second, Json({{"quest_name", "Съешь охранников"}, {"quest_id", 1}}));
  EXPECT_EQ(analytics[1].first, "quest_complete");
  EXPECT_EQ(analytics[1].second, Json({{"quest_name", "Mangia le guardie"}, {"quest_id", 1}}));

  kill.TakeReward();
  EXPECT_EQ(kill.state, QuestState::Archival);
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Brain), 120u);
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Crystal), 3u);
  // The second claim finds the quest already archived, so Brain stays at 120 instead of rising to
  // 240.
  kill.TakeReward();
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Brain), 120u) << "an archived quest pays nothing again";
  EXPECT_EQ(QuestHolder::GetArchivalQuests(*engine), 1);

  BasicQuestSO& plain = Quest("C_Plain");
  // The first run reset this quest from its authored Done, so it has to be completed before it can
  // be claimed.
  plain.CompleteTask();
  // A_Kill is already archived and is therefore not in the list.
  EXPECT_EQ(QuestHolder::GetCompletedQuests(*engine), std::vector<BasicQuestSO*>{&plain});
  plain.TakeReward();
  EXPECT_EQ(plain.state, QuestState::Archival) << "an empty reward still archives";
  // The restart shows that the archived state was saved and that loading it does not pay the
  // reward again.
  Start();
  EXPECT_EQ(Quest("C_Plain").state, QuestState::Archival);
  EXPECT_EQ(Inventory().GetValue(CurrencyType::Brain), 120u);
}

}  // namespace
}  // namespace gloop::questtest
