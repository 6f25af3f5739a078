/*
 * Empties the offer window on closing by destroying the children of ParentContent, walking a copy
 * of the child list.
 */
#include "game/quests/QuestMenuHandler.h"

#include <vector>

#include "engine/Scene.h"

namespace gloop {

void QuestMenuHandler::OnClosing() {
  GameObject* content = ParentContent.Get(scene());
  if (!content) return;
  std::vector<GameObject*> cards = content->Children();
  for (GameObject* card : cards) scene().Destroy(*card);
}

}  // namespace gloop
