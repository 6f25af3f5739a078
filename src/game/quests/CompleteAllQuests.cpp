/*
 * Collects the listed quests that are Done, in list order, skipping unset references and quests
 * already archived.
 */
#include "game/quests/CompleteAllQuests.h"

#include "game/quests/BasicQuestSO.h"

namespace gloop {

std::vector<BasicQuestSO*> CompleteAllQuests::GetCompletedQuests() const {
  std::vector<BasicQuestSO*> done;
  for (const AssetRef<BasicQuestSO>& ref : questsList)
    if (ref && ref->state == QuestState::Done) done.push_back(ref.Get());
  return done;
}

}  // namespace gloop
