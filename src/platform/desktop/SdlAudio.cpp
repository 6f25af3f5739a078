#include "platform/desktop/SdlAudio.h"

#include <SDL.h>

#include <cstring>

namespace gloop {

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no sound: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  // The clips are made before the device opens: SDL converts from our rate if the card's differs.
  constexpr int kRate = 48000;
  audio->_mixer = std::make_shared<VoiceMixer>(kRate);
  audio->_mixer->SynthesizeAll();
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms: short enough that a bite is heard with its hit
  want.callback = &SdlAudio::Fill;
  want.userdata = audio.get();
  // The channels may follow the device (the mixer's mono goes to each); rate and format stay ours.
  audio->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (audio->_device == 0) {
    if (error) *error = std::string("no sound device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  audio->_channels = have.channels;
  SDL_PauseAudioDevice(audio->_device, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (_device) SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::DriverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "?";
}

void SdlAudio::Fill(void* self, unsigned char* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  int frames = bytes / int(sizeof(float)) / audio->_channels;
  if (!audio->_mixer) {
    std::memset(stream, 0, size_t(bytes));
    return;
  }
  audio->_mono.resize(size_t(frames));
  audio->_mixer->Mix(audio->_mono.data(), frames);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < audio->_channels; ++c) out[i * audio->_channels + c] = audio->_mono[size_t(i)];
}

}  // namespace gloop
