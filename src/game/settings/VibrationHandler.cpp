/*
 * Flips the game-wide vibration flag and carries it to the knob, the off marker, the event and the
 * store. The restore in Start takes the same path as the button press.
 */
#include "game/settings/VibrationHandler.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "game/settings/SettingsState.h"

namespace gloop {

bool VibrationHandler::VibrationEnabled(Engine& engine) { return engine.Service<SettingsState>()._vibrationEnable; }

void VibrationHandler::VisitFields(FieldVisitor& v) {
  SettingsSwitch::VisitFields(v);
  v("_vibrationEnableImage", _vibrationEnableImage);
}

void VibrationHandler::Start() {
  SettingsState& settings = engine().Service<SettingsState>();
  KeyValueStore& store = engine().Store();
  // The switch below flips the flag once, so it starts opposite to the state it should end in.
  if (store.HasKey(kSaveKey)) settings._vibrationEnable = store.GetInt(kSaveKey) != 1;
  // With 1 stored, the flag is false at this point and the flip makes it true; with 0 stored it
  // goes from true to false.
  VibrationSwitch();
}

void VibrationHandler::VibrationSwitch() {
  SettingsState& settings = engine().Service<SettingsState>();
  bool enabled = !settings._vibrationEnable;
  settings._vibrationEnable = enabled;
  Animate(/*toDisablePosition=*/!enabled, /*showEnabledSprite=*/enabled, [this, enabled] {
    if (GameObject* offMarker = _vibrationEnableImage.Get(scene())) offMarker->SetActive(!enabled);
  });
  // Listeners already see the new flag, while the store holds the earlier choice until the next
  // line.
  settings.VibrationHandlerEvent.Raise();
  engine().Store().SetInt(kSaveKey, enabled ? 1 : 0);
}

}  // namespace gloop
