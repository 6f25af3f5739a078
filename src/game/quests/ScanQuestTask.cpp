#include "game/quests/ScanQuestTask.h"

#include "engine/Engine.h"
#include "game/quests/QuestEvents.h"

namespace gloop {

void ScanQuestTask::Listen() {
  if (_listening.Connected()) return;
  _listening = Events().ScanCurrentQuestEvent.Subscribe([this] { CheckIdKey(); });
}

void ScanQuestTask::SubscriptionEvent() {
  if (Bound("SubscriptionEvent")) Listen();
}

void ScanQuestTask::TakeQuestTask() {
  BasicQuestSO::TakeQuestTask();
  if (_engine) Listen();
}

void ScanQuestTask::CompleteTask() {
  BasicQuestSO::CompleteTask();
  _listening.Reset();
}

void ScanQuestTask::CancelTask() {
  BasicQuestSO::CancelTask();
  _listening.Reset();
}

void ScanQuestTask::CheckIdKey() {
  AddOne();
  if (amount == aim) CompleteTask();
  CompletingQuest();
  SaveAll();
}

}  // namespace gloop
