// For scenes without the camera's level-up show (test levels, tools): on a level-up it opens the
// closed doors of the new level at once, with no flight, shake or dwell.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace gloop {

class LevelUpDoorOpener : public Component {
  GLOOP_COMPONENT(LevelUpDoorOpener)
 public:
  void Start() override;
  void OnDestroy() override { _onLevelUp.Reset(); }

 private:
  void OpenDoorsOfLevel();
  Connection _onLevelUp;
};

}  // namespace gloop
