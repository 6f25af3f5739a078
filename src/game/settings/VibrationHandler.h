// The vibration switch of the settings window and the game-wide vibration flag.
#pragma once

#include "engine/Fields.h"
#include "game/settings/SettingsSwitch.h"

namespace gloop {

class Engine;

class VibrationHandler : public SettingsSwitch {
  GLOOP_COMPONENT(VibrationHandler)
 public:
  static constexpr std::string_view kSaveKey = "vibrationSaveData";

  // VibrationHandler._vibrationEnable: the haptic pulses of the game play only while this is true.
  static bool VibrationEnabled(Engine& engine);

  // The button's press: flips vibration, slides the knob, raises VibrationHandlerEvent, stores 1 or 0.
  void VibrationSwitch();

  // Restores the stored choice; the first run switches vibration off.
  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void Switch() override { VibrationSwitch(); }

 private:
  ObjectRef _vibrationEnableImage;  // the off marker, shown while vibration is off
};

}  // namespace gloop
