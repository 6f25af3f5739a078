// A quest that counts eaten enemies of one kind (or of every kind) and marks them while it runs.
#pragma once

#include <string>

#include "game/quests/CountingQuestTask.h"

namespace gloop {

class KillQuestTask : public CountingQuestTask {
  GLOOP_ASSET(KillQuestTask)
 public:
  // The EnemySO Key of the kind to eat.
  std::string enemyTypeKey;
  bool anyType = false;

  void VisitFields(FieldVisitor& v) override;

  // Also hides the markers the quest showed: a cancelled hunt leaves no targets on screen.
  void CancelTask() override;

  // The counting handler: one step for every death of a matching kind.
  void CheckIdKey(const std::string& key);

 protected:
  Connection Subscribe() override;
  void OnListening() override;
  void OnAimReached() override { ShowTargets(false); }

 private:
  void ShowTargets(bool show);
};

}  // namespace gloop
