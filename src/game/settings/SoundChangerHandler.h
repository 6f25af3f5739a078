// The sound-effect volume slider: "SoundValue" in the store, "SoundVolume" in the mixer.
#pragma once

#include "engine/Engine.h"
#include "game/settings/SettingsState.h"
#include "game/settings/VolumeSliderHandler.h"

namespace gloop {

class SoundChangerHandler : public VolumeSliderHandler {
  GLOOP_COMPONENT(SoundChangerHandler)
 public:
  static constexpr std::string_view kStoreKey = "SoundValue";
  static constexpr std::string_view kMixerParameter = "SoundVolume";

  // SoundChangerHandler.SoundValue: the sound-effect volume in percent, 100 before any slider starts.
  static int32_t SoundValue(Engine& engine) { return engine.Service<SettingsState>().SoundValue; }

 protected:
  std::string_view StoreKey() const override { return kStoreKey; }
  std::string_view MixerParameter() const override { return kMixerParameter; }
  int32_t& GameWideValue() override { return engine().Service<SettingsState>().SoundValue; }
};

}  // namespace gloop
