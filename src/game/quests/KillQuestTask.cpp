/*
 * Counts enemy deaths by type key and switches the target markers on while listening, off at the
 * aim or on cancelling.
 */
#include "game/quests/KillQuestTask.h"

#include "engine/Engine.h"
#include "game/quests/QuestEvents.h"

namespace gloop {

void KillQuestTask::VisitFields(FieldVisitor& v) {
  CountingQuestTask::VisitFields(v);
  v("enemyTypeKey", enemyTypeKey);
  v("anyType", anyType);
}

Connection KillQuestTask::Subscribe() {
  return Events().EnemyGlobalDie.Subscribe([this](const std::string& key) { CheckIdKey(key); });
}

void KillQuestTask::OnListening() {
  Listen();
  ShowTargets(true);
}

void KillQuestTask::ShowTargets(bool show) { Events().OnShowHuntTarget.Raise(enemyTypeKey, show, anyType); }

void KillQuestTask::CancelTask() {
  CountingQuestTask::CancelTask();
  if (_engine) ShowTargets(false);
}

void KillQuestTask::CheckIdKey(const std::string& key) {
  // With anyType set the key is not compared, so each death counts, whatever enemyTypeKey holds.
  if (anyType || key == enemyTypeKey) CountOne();
}

}  // namespace gloop
