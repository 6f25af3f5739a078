// Mixes the voices the audio model starts into one stream for the sound card. The game's thread
// starts and stops voices; the sound card's thread pulls mixed samples.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace gloop {

class VoiceMixer : public std::enable_shared_from_this<VoiceMixer> {
 public:
  explicit VoiceMixer(int sampleRate) : _sampleRate(sampleRate) {}
  int SampleRate() const { return _sampleRate; }

  // Makes every clip of the game once; a clip the model names but nobody made stays silent.
  void SynthesizeAll();
  void AddClip(const std::string& id, std::vector<float> samples);
  const std::vector<float>* Clip(const std::string& id) const;

  // What one AudioSystem tells the speakers; every host gets its own, all mixing here. It keeps
  // the mixer alive, so a scene torn down after the sound card closed still stops its voices.
  // The mixer must be held by a shared_ptr.
  std::unique_ptr<AudioBackend> MakeBackend();

  // Adds the voices into `out` (mono, `frames` samples, cleared first), held within [-1, 1].
  void Mix(float* out, int frames);
  int VoiceCount() const;

  // The backend's calls, for hosts and tests.
  void Play(ComponentId source, const std::string& clip, float volume, bool loop);
  void OneShot(ComponentId source, const std::string& clip, float volume);
  void Stop(ComponentId source);
  void SetVolume(ComponentId source, float volume);

 private:
  struct Voice {
    ComponentId source;
    std::shared_ptr<const std::vector<float>> samples;
    size_t position = 0;
    float scale = 1.0f;  // a one-shot's own part of its volume
    bool loop = false;
    bool main = false;
  };
  int _sampleRate;
  mutable std::mutex _mutex;
  std::map<std::string, std::shared_ptr<const std::vector<float>>> _clips;
  std::map<ComponentId, float> _sourceVolume;
  std::vector<Voice> _voices;
};

}  // namespace gloop
