/*
 * Keeps the frame-rate cap, the two labels, the knob and the stored choice in step with one
 * game-wide flag. Start and the button's press both go through FPSSwitch, which inverts that flag
 * and then passes the new value on, so restoring a choice means first setting the flag to its
 * opposite.
 */
#include "game/settings/FPSHandler.h"

#include <string>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/settings/SettingsState.h"

namespace gloop {

bool FPSHandler::LowFPSActive(Engine& engine) { return engine.Service<SettingsState>()._lowFPSActive; }

void FPSHandler::VisitFields(FieldVisitor& v) {
  SettingsSwitch::VisitFields(v);
  v("_lowFPSText", _lowFPSText);
  v("_maxFPSText", _maxFPSText);
  v("_activeFPSColorText", _activeFPSColorText);
  v("MaxFPS", MaxFPS);
  v("MinFPS", MinFPS);
  v("_lowFPSDefaultColor", _lowFPSDefaultColor);
  v("_maxFPSDefaultColor", _maxFPSDefaultColor);
}

void FPSHandler::Start() {
  if (Text* low = _lowFPSText.Get()) low->SetText(std::to_string(MinFPS));
  if (Text* high = _maxFPSText.Get()) high->SetText(std::to_string(MaxFPS));
  SettingsState& settings = engine().Service<SettingsState>();
  KeyValueStore& store = engine().Store();
  // As with vibration: the switch below flips the flag once into the stored choice.
  if (store.HasKey(kSaveKey)) settings._lowFPSActive = store.GetInt(kSaveKey) != 1;
  // A stored 1 gives false above, which flips to true and MinFPS; a stored 0 ends at MaxFPS. With
  // no key the flag keeps its value, true at the start of a run, so the first run flips to MaxFPS
  // and stores 0.
  FPSSwitch();
}

void FPSHandler::FPSSwitch() {
  SettingsState& settings = engine().Service<SettingsState>();
  bool low = !settings._lowFPSActive;
  settings._lowFPSActive = low;
  engine().SetTargetFrameRate(low ? MinFPS : MaxFPS);
  if (Text* lowLabel = _lowFPSText.Get()) lowLabel->SetColor(low ? _activeFPSColorText : _lowFPSDefaultColor);
  if (Text* highLabel = _maxFPSText.Get()) highLabel->SetColor(low ? _maxFPSDefaultColor : _activeFPSColorText);
  settings.FPSHandlerEvent.Raise();
  Animate(/*toDisablePosition=*/!low, /*showEnabledSprite=*/low);
  engine().Store().SetInt(kSaveKey, low ? 1 : 0);
}

}  // namespace gloop
