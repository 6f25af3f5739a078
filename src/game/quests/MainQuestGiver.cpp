/*
 * Clears the completion flag on the first child that holds an Animator and stops, leaving later
 * children alone.
 */
#include "game/quests/MainQuestGiver.h"

#include "engine/GameObject.h"
#include "engine/render_model/Animator.h"

namespace gloop {

void MainQuestGiver::AnimationClipFinish() {
  for (GameObject* child : gameObject().Children())
    if (auto* animator = child->GetComponentInChildren<Animator>(true)) {
      animator->SetBool(kCompletQuest, false);
      return;
    }
}

}  // namespace gloop
