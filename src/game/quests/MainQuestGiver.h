// The main quest giver the reward show visits; its completion animation ends itself.
#pragma once

#include "engine/Component.h"

namespace gloop {

class MainQuestGiver : public Component {
  GLOOP_COMPONENT(MainQuestGiver)
 public:
  static constexpr const char* kCompletQuest = "CompletQuest";

  // Called when the completion clip ends: the child's animation graph leaves it.
  void AnimationClipFinish();
};

}  // namespace gloop
