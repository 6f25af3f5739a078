#include "game/boot/AwaitToLoadLocalization.h"

#include "engine/Engine.h"
#include "game/boot/LanguageEvents.h"

namespace gloop {

void AwaitToLoadLocalization::Awake() {
  _languageChanged = engine().Service<LanguageEvents>().ChangeLanguageHandler.Subscribe([this] {
    if (IsDestroyed()) return;
    if (GameObject* menu = _seetingMenu.Get(scene())) menu->SetActive(false);
    _languageChanged.Reset();
    scene().Destroy(*this);
  });
}

}  // namespace gloop
