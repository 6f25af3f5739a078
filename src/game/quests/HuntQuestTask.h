// A hunt quest: counts and marks like a kill quest; only its texts and pictures differ.
#pragma once

#include "game/quests/KillQuestTask.h"

namespace gloop {

class HuntQuestTask : public KillQuestTask {
  GLOOP_ASSET(HuntQuestTask)
};

}  // namespace gloop
