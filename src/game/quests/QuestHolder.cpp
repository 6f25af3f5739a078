/*
 * Fills the run's shared quest list from the assets and moves progress between that list and the
 * save file. Init depends on its order: progress is restored before the quests subscribe, and
 * offers are cleared last, once each quest's state is settled. The static functions work on the
 * engine's QuestList service, so callers need no holder object.
 */
#include "game/quests/QuestHolder.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/persistence/JsonSerializer.h"
#include "game/quests/BasicQuestSO.h"
#include "game/quests/QuestMissionInitializer.h"
#include "game/quests/QuestsSaveData.h"

namespace gloop {

void QuestHolder::VisitFields(FieldVisitor& v) { v("_buttonsMissions", _buttonsMissions); }

namespace {

// Moves a quest file that cannot be read out of the way, so the next save does not overwrite what the
// player may still want back. Returns the name it was kept under, or empty.
std::string KeepAside(const std::string& path) {
  std::error_code ec;
  // Takes the first free name: path.damaged, then path.damaged-2 and so on up to path.damaged-100.
  // A failed rename ends the search, and no further names are tried.
  for (int n = 1; n <= 100; ++n) {
    std::string aside = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    if (!ec) return aside;
    break;
  }
  // A failed rename leaves its error in ec, so a clear ec here means that all 100 names were
  // taken.
  Log::Error("Cannot keep the damaged quest file '" + path + "' aside: " + (ec ? ec.message() : "too many kept already"));
  return {};
}

// Accepts states 0 to 3 with a count of zero or more. State 4 with amount 2 is refused, and so is
// state 1 with amount -1.
bool UsableRecord(const QuestData& record) {
  return IsKnownQuestState(record.state) && record.amount >= 0;
}

}  // namespace

std::vector<BasicQuestSO*>& QuestHolder::listAllQuest(Engine& engine) { return engine.Service<QuestList>().listAllQuest; }

void QuestHolder::Init() {
  Engine& run = engine();
  LoadQuestProgress(run);
  SubscriptionEvent(run);
  ClearButtonsMission();
}

void QuestHolder::LoadQuestProgress(Engine& engine) {
  std::vector<BasicQuestSO*>& quests = listAllQuest(engine);
  quests = engine.Assets().LoadAll<BasicQuestSO>(kQuestFolder);
  // Binding comes before the early returns below, so the quests are bound whether the save is new,
  // missing, damaged or loaded.
  for (BasicQuestSO* quest : quests) quest->Bind(engine);

  KeyValueStore& store = engine.Store();
  if (!store.HasKey(kQuestsInitKey)) {
    for (BasicQuestSO* quest : quests) {
      quest->state = QuestState::NotUse;
      quest->amount = 0;
    }
    // A run that finds this key goes on to read the file instead of resetting. If the file is then
    // missing, the quests keep their asset values.
    store.SetString(kQuestsInitKey, "True");
    SaveQuestProgress(engine);
    return;
  }

  QuestsSaveData saved;
  switch (JsonSerializer::Deserialize(engine, saved)) {
    case JsonLoadResult::Missing:
      return;
    case JsonLoadResult::Damaged: {
      std::string aside = KeepAside(JsonSerializer::FilePath(engine));
      Log::Warning("The quest save file is damaged; quests start from their assets" +
                   (aside.empty() ? std::string() : ", the file is kept as '" + aside + "'"));
      return;
    }
    case JsonLoadResult::Loaded:
      break;
  }
  // Records are matched by id and not by position, so their order in the file does not matter. A
  // quest without a record keeps its asset values.
  for (BasicQuestSO* quest : quests) {
    for (const QuestData& record : saved.playerSaveData) {
      if (record.id != quest->id) continue;
      // Quests with one id share its first record, as they always have.
      if (UsableRecord(record)) {
        quest->state = record.state;
        quest->amount = record.amount;
      } else {
        Log::Warning("Quest save record for id " + std::to_string(record.id) + " has state " +
                     std::to_string(int32_t(record.state)) + " and amount " + std::to_string(record.amount) +
                     "; quest '" + quest->Id() + "' keeps its asset values");
      }
      // This also ends the search after an unusable record, so a later record with the same id is
      // not tried.
      break;
    }
  }
}

void QuestHolder::SaveQuestProgress(Engine& engine) {
  QuestsSaveData data;
  for (BasicQuestSO* quest : listAllQuest(engine)) data.playerSaveData.push_back({quest->id, quest->state, quest->amount});
  JsonSerializer::Serialize(engine, data);
}

void QuestHolder::SubscriptionEvent(Engine& engine) {
  // A copy: a quest that completes while subscribing must not change what is walked.
  std::vector<BasicQuestSO*> quests = listAllQuest(engine);
  for (BasicQuestSO* quest : quests) quest->SubscriptionEvent();
}

void QuestHolder::ClearButtonsMission() {
  for (const Ref<QuestMissionInitializer>& ref : _buttonsMissions) {
    QuestMissionInitializer* button = ref.Get();
    // An offer stays while its quest is NotUse. A button that has no quest assigned is left in
    // place as well.
    if (!button || !button->BasicQuestSO || button->BasicQuestSO->state == QuestState::NotUse) continue;
    button->RemoveOffer();
  }
}

std::vector<BasicQuestSO*> QuestHolder::GetCompletedQuests(Engine& engine) {
  std::vector<BasicQuestSO*> done;
  for (BasicQuestSO* quest : listAllQuest(engine))
    if (quest->state == QuestState::Done) done.push_back(quest);
  return done;
}

int QuestHolder::GetArchivalQuests(Engine& engine) {
  int count = 0;
  for (BasicQuestSO* quest : listAllQuest(engine))
    if (quest->state == QuestState::Archival) ++count;
  return count;
}

}  // namespace gloop
