// Keeps every audio event in order, so tests and recorders can see what the player would have heard.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace gloop {

enum class AudioEventKind { Play, OneShot, Stop, Volume };

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  ComponentId source;
  std::string clip;  // empty for Stop and Volume
  float volume = 0.0f;
  bool loop = false;
};

class RecordingAudioBackend final : public AudioBackend {
 public:
  void OnPlay(ComponentId source, std::string_view clip, float volume, bool loop) override {
    _events.push_back({AudioEventKind::Play, source, std::string(clip), volume, loop});
  }
  void OnOneShot(ComponentId source, std::string_view clip, float volume) override {
    _events.push_back({AudioEventKind::OneShot, source, std::string(clip), volume, false});
  }
  void OnStop(ComponentId source) override { _events.push_back({AudioEventKind::Stop, source, {}, 0.0f, false}); }
  void OnVolume(ComponentId source, float volume) override {
    _events.push_back({AudioEventKind::Volume, source, {}, volume, false});
  }

  const std::vector<AudioEvent>& Events() const { return _events; }
  void Clear() { _events.clear(); }

 private:
  std::vector<AudioEvent> _events;
};

}  // namespace gloop
