// What the quest task kinds share: they listen for one kind of happening while they run, count the
// ones that match and complete at their aim.
#pragma once

#include "engine/Event.h"
#include "game/quests/BasicQuestSO.h"

namespace gloop {

class CountingQuestTask : public BasicQuestSO {
 public:
  // At scene start an active quest listens again (and does what taking it does).
  void SubscriptionEvent() override;
  void TakeQuestTask() override;
  void CompleteTask() override;
  void CancelTask() override;

  bool Listening() const { return _listening.Connected(); }

 protected:
  // The subscription to what this kind counts.
  virtual Connection Subscribe() = 0;
  // Taken, or active again at scene start: listens. Kinds that show something then add it here.
  virtual void OnListening() { Listen(); }
  // The count reached the aim and the quest completed.
  virtual void OnAimReached() {}

  // Listening twice would count every happening twice.
  void Listen();
  // One matching happening: counts it, completes at the aim, reports the step and saves.
  void CountOne();

 private:
  Connection _listening;
};

}  // namespace gloop
