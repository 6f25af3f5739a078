/*
 * Passes a take or give-up press on to questSo, doing nothing when it is unset.
 */
#include "game/quests/QuestControllerUI.h"

#include "game/quests/BasicQuestSO.h"

namespace gloop {

void QuestControllerUI::TakeQuest() {
  if (questSo) questSo->TakeQuestTask();
}

void QuestControllerUI::DeleteQuest() {
  if (questSo) questSo->CancelTask();
}

}  // namespace gloop
