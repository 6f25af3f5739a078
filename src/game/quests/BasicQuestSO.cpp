/*
 * Carries a quest through its states and tells the rest of the game about each step. The public
 * steps first check that an engine is bound, since events, analytics, inventory and saving are all
 * reached through it. Each change of state is followed by a save covering all quests, while
 * counting through AddOne and CompletingQuest saves nothing here.
 */
#include "game/quests/BasicQuestSO.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/UiFields.h"
#include "game/core/GameManager.h"
#include "game/progression/LocalizedStringField.h"
#include "game/quests/QuestAnalytics.h"
#include "game/quests/QuestEvents.h"
#include "game/quests/QuestHolder.h"
#include "game/resources/InventoryData.h"

namespace gloop {

void BasicQuestSO::VisitFields(FieldVisitor& v) {
  v("BackgroundQuestSprite", BackgroundQuestSprite);
  v("ForegroundQuestSprite", ForegroundQuestSprite);
  LocalizedStringField name{questName}, description{questDescription}, abbreviation{descriptionAbbreviation};
  v("questName", name);
  v("questDescription", description);
  v("descriptionAbbreviation", abbreviation);
  detail::VisitEnum(v, "state", state, QuestState::Archival);
  v("id", id, InRange(0, 1e9));
  v("amount", amount);
  v("aim", aim, InRange(1, 1e12));
  v("reward", reward);
}

bool BasicQuestSO::Bound(const char* operation) const {
  if (_engine) return true;
  Log::Error(std::string("Quest '") + Id() + "' is not loaded by a quest holder; " + operation + " ignored");
  return false;
}

// Dereferences the engine unchecked, so callers go through Bound first.
QuestEvents& BasicQuestSO::Events() const { return _engine->Service<QuestEvents>(); }

void BasicQuestSO::SaveAll() const { QuestHolder::SaveQuestProgress(*_engine); }

void BasicQuestSO::AddOne() {
  // At 2147483647 the count stays put, because signed overflow is undefined behaviour.
  if (amount < std::numeric_limits<int32_t>::max()) ++amount;
}

std::string BasicQuestSO::LocalizedTitle() const { return _engine ? _engine->Localization().Get(questName) : std::string(); }

void BasicQuestSO::TakeQuestTask() {
  if (!Bound("TakeQuestTask")) return;
  state = QuestState::Active;
  _engine->Service<QuestAnalytics>().Send("quest_accepted", {{"quest_name", LocalizedTitle()}, {"quest_id", id}});
  // Saved before the event, so listeners run when the quest is already recorded as taken; amount
  // is not reset here.
  SaveAll();
  Events().AdvancementEvent.Raise();
}

void BasicQuestSO::CompleteTask() {
  if (!Bound("CompleteTask")) return;
  state = QuestState::Done;
  // Listeners already see the quest as Done, and the save at the end also takes in what they
  // change in quest progress.
  Events().CompletQuestEvent.Raise();
  _engine->Service<QuestAnalytics>().Send("quest_complete", {{"quest_name", LocalizedTitle()}, {"quest_id", id}});
  SaveAll();
}

void BasicQuestSO::TakeReward() {
  if (!Bound("TakeReward")) return;
  // Every caller checks first, but a reward paid twice is resources from nothing.
  if (state == QuestState::Archival) return;
  if (!reward.empty()) GameManager::Registry(*_engine).PlayerInventoryData->Add(reward, 0.0f, 0.0f, 0.0f);
  // Archived before saving, so the saved progress carries the state that blocks a second payment.
  state = QuestState::Archival;
  SaveAll();
}

void BasicQuestSO::CancelTask() {
  if (!Bound("CancelTask")) return;
  // Applies from any state, and unlike taking or completing a quest it raises no event.
  state = QuestState::NotUse;
  SaveAll();
}

void BasicQuestSO::CompletingQuest() {
  if (!Bound("CompletingQuest")) return;
  Events().AdvancementEvent.Raise();
}

}  // namespace gloop
