// The call point for the camera show that visits the main quest giver before a claimed reward is
// paid. The camera's show queue provides it (CameraCommand.ShowQuestgiver and its OnEndAnimation);
// until one is registered a claim pays at once.
#pragma once

#include "engine/Event.h"

namespace gloop {

class IQuestgiverCameraShow {
 public:
  virtual ~IQuestgiverCameraShow() = default;
  // Queues the main quest giver, then the slime.
  virtual void ShowQuestgiver() = 0;
  // Raised when control returns to the player at the end of a show.
  virtual Event<>& OnEndAnimation() = 0;
};

// One per run: the camera registers itself here when it is created and clears it when destroyed.
struct QuestCameraLink {
  IQuestgiverCameraShow* camera = nullptr;
};

}  // namespace gloop
