// The sound card through SDL: pulls the VoiceMixer's stream on SDL's audio thread.
#pragma once

#include <memory>
#include <string>

#include "platform/desktop/VoiceMixer.h"

namespace gloop {

class SdlAudio {
 public:
  // Opens the default device (SDL_AUDIODRIVER picks "dummy" or "disk" in tests); null with a
  // message when there is no sound device, and the game then plays on silently.
  static std::unique_ptr<SdlAudio> Open(std::string* error);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  VoiceMixer& Mixer() { return *_mixer; }
  std::string DriverName() const;

 private:
  SdlAudio() = default;
  static void Fill(void* self, unsigned char* stream, int bytes);
  unsigned _device = 0;
  int _channels = 1;
  std::shared_ptr<VoiceMixer> _mixer;
  std::vector<float> _mono;
};

}  // namespace gloop
