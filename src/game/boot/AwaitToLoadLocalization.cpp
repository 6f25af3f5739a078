/*
 * Waits for one language change, then hides the settings window, drops its subscription and
 * destroys itself, so later changes no longer touch the window.
 */
#include "game/boot/AwaitToLoadLocalization.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/settings/SettingsState.h"

namespace gloop {

void AwaitToLoadLocalization::Awake() {
  _languageChanged = engine().Service<SettingsState>().ChangeLanguageHandler.Subscribe([this] {
    if (IsDestroyed()) return;
    if (GameObject* menu = _seetingMenu.Get(scene())) menu->SetActive(false);
    _languageChanged.Reset();
    scene().Destroy(*this);
  });
}

}  // namespace gloop
