#include "game/quests/KillQuestTask.h"

#include "engine/Engine.h"
#include "game/quests/QuestEvents.h"

namespace gloop {

void KillQuestTask::VisitFields(FieldVisitor& v) {
  BasicQuestSO::VisitFields(v);
  v("enemyTypeKey", enemyTypeKey);
  v("anyType", anyType);
}

void KillQuestTask::Listen() {
  // Listening twice would count every death twice.
  if (_listening.Connected()) return;
  _listening = Events().EnemyGlobalDie.Subscribe([this](const std::string& key) { CheckIdKey(key); });
}

void KillQuestTask::ShowTargets(bool show) { Events().OnShowHuntTarget.Raise(enemyTypeKey, show, anyType); }

void KillQuestTask::SubscriptionEvent() {
  if (!Bound("SubscriptionEvent") || state != QuestState::Active) return;
  Listen();
  ShowTargets(true);
}

void KillQuestTask::TakeQuestTask() {
  BasicQuestSO::TakeQuestTask();
  if (!_engine) return;
  Listen();
  ShowTargets(true);
}

void KillQuestTask::CompleteTask() {
  BasicQuestSO::CompleteTask();
  _listening.Reset();
}

void KillQuestTask::CancelTask() {
  BasicQuestSO::CancelTask();
  if (!_engine) return;
  _listening.Reset();
  ShowTargets(false);
}

void KillQuestTask::CheckIdKey(const std::string& key) {
  if (!anyType && key != enemyTypeKey) return;
  AddOne();
  if (amount == aim) {
    CompleteTask();
    ShowTargets(false);
  }
  CompletingQuest();
  SaveAll();
}

}  // namespace gloop
