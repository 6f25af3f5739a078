/*
 * Holds at most one subscription while the quest runs: taking it or scene start opens it,
 * completing or cancelling drops it.
 */
#include "game/quests/CountingQuestTask.h"

namespace gloop {

void CountingQuestTask::SubscriptionEvent() {
  if (!Bound("SubscriptionEvent") || state != QuestState::Active) return;
  OnListening();
}

void CountingQuestTask::TakeQuestTask() {
  BasicQuestSO::TakeQuestTask();
  if (_engine) OnListening();
}

void CountingQuestTask::CompleteTask() {
  BasicQuestSO::CompleteTask();
  // CountOne completes from inside the counted event's own handler, so this may drop the
  // subscription while that event is being raised.
  _listening.Reset();
}

void CountingQuestTask::CancelTask() {
  BasicQuestSO::CancelTask();
  _listening.Reset();
}

void CountingQuestTask::Listen() {
  if (!_listening.Connected()) _listening = Subscribe();
}

void CountingQuestTask::CountOne() {
  AddOne();
  if (amount == aim) {
    CompleteTask();
    OnAimReached();
  }
  CompletingQuest();
  SaveAll();
}

}  // namespace gloop
