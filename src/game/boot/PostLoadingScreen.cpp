/*
 * Shows a panel on Awake and hides it through a delayed call.
 */
#include "game/boot/PostLoadingScreen.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace gloop {

void PostLoadingScreen::Awake() {
  if (GameObject* panel = LoadingPanel.Get(scene())) panel->SetActive(true);
  Invoke(kShowSeconds, [this] {
    // Looked up again, as the panel may be gone by then.
    if (GameObject* panel = LoadingPanel.Get(scene())) panel->SetActive(false);
  });
}

}  // namespace gloop
