// What the sound device hears from the audio model: voices starting, stopping and changing volume.
#pragma once

#include <string_view>

#include "engine/Handle.h"

namespace gloop {

// Volumes are effective: the source's volume and mute times its mixer group chain, already linear.
// A source has at most one main voice (a new Play replaces it) and any number of one-shot voices.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void OnPlay(ComponentId source, std::string_view clip, float volume, bool loop) = 0;
  // `volume` includes the one-shot's own scale.
  virtual void OnOneShot(ComponentId source, std::string_view clip, float volume) = 0;
  // Every voice of the source ends, one-shots included.
  virtual void OnStop(ComponentId source) = 0;
  // The source's effective volume changed; its one-shots follow in proportion.
  virtual void OnVolume(ComponentId source, float volume) = 0;
};

// For headless runs: the model still keeps time, nobody listens.
class NullAudioBackend final : public AudioBackend {
 public:
  void OnPlay(ComponentId, std::string_view, float, bool) override {}
  void OnOneShot(ComponentId, std::string_view, float) override {}
  void OnStop(ComponentId) override {}
  void OnVolume(ComponentId, float) override {}
};

}  // namespace gloop
