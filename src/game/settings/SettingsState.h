// The game-wide current settings and the settings events, one set per run (engine.Service).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Event.h"

namespace gloop {

// The values other subsystems read (haptics read the vibration flag, the timed reward mutes and
// restores through the volume handlers) and the events raised when a setting changes. Kept per run
// so every test and every run starts from the first-run values below.
struct SettingsState {
  // MusicChangerController.MusicValue and SoundChangerHandler.SoundValue, in percent.
  int32_t MusicValue = 100;
  int32_t SoundValue = 100;
  // VibrationHandler._vibrationEnable: haptic pulses play only while this is true.
  bool _vibrationEnable = true;
  // FPSHandler's flag (named _vibrationEnable there too): true while the low frame-rate cap is active.
  bool _lowFPSActive = true;

  // The device's language ("ru-RU", "it_IT.UTF-8"); unset reads the system's. Tests and the web
  // build set it, as the browser knows the language and the environment does not.
  std::optional<std::string> DeviceLanguage;

  Event<> VibrationHandlerEvent;
  Event<> FPSHandlerEvent;
  // LocaleSelector.ChangeLanguageHandler: a new language has been applied.
  Event<> ChangeLanguageHandler;
};

}  // namespace gloop
