/*
 * Shows or hides the window object and the background blocker together, skipping either one if it
 * does not resolve.
 */
#include "game/quests/QuestWindow.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace gloop {

void QuestWindow::SetShown(bool shown) {
  if (GameObject* window = WindowObject()) window->SetActive(shown);
  if (GameObject* blocker = BlockBackGroundImage.Get(scene())) blocker->SetActive(shown);
}

}  // namespace gloop
