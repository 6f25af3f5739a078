// The music volume slider: "MusicValue" in the store, "MusicVolume" in the mixer.
#pragma once

#include "engine/Engine.h"
#include "game/settings/SettingsState.h"
#include "game/settings/VolumeSliderHandler.h"

namespace gloop {

class MusicChangerController : public VolumeSliderHandler {
  GLOOP_COMPONENT(MusicChangerController)
 public:
  static constexpr std::string_view kStoreKey = "MusicValue";
  static constexpr std::string_view kMixerParameter = "MusicVolume";

  // MusicChangerController.MusicValue: the music volume in percent, 100 before any slider starts.
  static int32_t MusicValue(Engine& engine) { return engine.Service<SettingsState>().MusicValue; }

 protected:
  std::string_view StoreKey() const override { return kStoreKey; }
  std::string_view MixerParameter() const override { return kMixerParameter; }
  int32_t& GameWideValue() override { return engine().Service<SettingsState>().MusicValue; }
};

}  // namespace gloop
