#include "platform/desktop/DesktopServices.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioOutput.h"
#include "game/settings/VolumeSliderHandler.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/EvdevRumble.h"
#include "platform/desktop/SoundSynth.h"
#include "services/OutsideServices.h"

namespace gloop {

void InstallDesktopServices(Engine& engine, bool rumble) {
  OutsideServices& services = engine.Service<OutsideServices>();
  services.SetHttp(std::make_unique<CurlHttpClient>());
  // Every scene's audio host learns the game's clips and the settings' mixer groups; a window adds
  // the speakers (DesktopClient).
  AudioOutput& audio = engine.Service<AudioOutput>();
  audio.clips = SynthClipList();
  audio.prepareMixer = [](AudioMixer& mixer) { AddSettingsMixerParameters(mixer); };
  if (!rumble) return;
  if (auto controller = EvdevRumble::FindController()) {
    Log::Info("Haptics: rumble on the controller at " + controller->Path());
    services.GetHaptics().SetDevice(std::move(controller));
  }
}

}  // namespace gloop
