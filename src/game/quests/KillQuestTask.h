// A quest that counts eaten enemies of one kind (or of every kind) and marks them while it runs.
#pragma once

#include <string>

#include "engine/Event.h"
#include "game/quests/BasicQuestSO.h"

namespace gloop {

class KillQuestTask : public BasicQuestSO {
  GLOOP_ASSET(KillQuestTask)
 public:
  // The EnemySO Key of the kind to eat.
  std::string enemyTypeKey;
  bool anyType = false;

  void VisitFields(FieldVisitor& v) override;

  void SubscriptionEvent() override;
  void TakeQuestTask() override;
  void CompleteTask() override;
  // Also hides the markers the quest showed: a cancelled hunt leaves no targets on screen.
  void CancelTask() override;

  // The counting handler: one step for every death of a matching kind.
  void CheckIdKey(const std::string& key);
  bool Listening() const { return _listening.Connected(); }

 private:
  void Listen();
  void ShowTargets(bool show);

  Connection _listening;
};

}  // namespace gloop
