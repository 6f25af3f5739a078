/*
 * Keeps a list of playing voices and sums them into one mono buffer on demand. Each AudioSystem
 * talks to it through its own backend, which forwards calls under a source id. Play, OneShot and
 * Stop edit the voice list, while Mix advances each voice's position and drops finished ones.
 * Clips, volumes and voices share one mutex, so a change lands between two Mix calls.
 */
#include "platform/desktop/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "game/settings/GameSounds.h"

namespace gloop {

namespace {

// One AudioSystem's view of the shared mixer.
class MixerBackend final : public AudioBackend {
 public:
  explicit MixerBackend(std::shared_ptr<VoiceMixer> mixer) : _keep(std::move(mixer)), _mixer(*_keep) {}
  void OnPlay(ComponentId source, std::string_view clip, float volume, bool loop) override {
    _mixer.Play(source, std::string(clip), volume, loop);
  }
  void OnOneShot(ComponentId source, std::string_view clip, float volume) override {
    _mixer.OneShot(source, std::string(clip), volume);
  }
  void OnStop(ComponentId source) override { _mixer.Stop(source); }
  void OnVolume(ComponentId source, float volume) override { _mixer.SetVolume(source, volume); }

 private:
  std::shared_ptr<VoiceMixer> _keep;
  VoiceMixer& _mixer;
};

// Many voices at once must not crack the speaker: past this level the mix bends softly.
float SoftClip(float x) { return std::abs(x) < 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::abs(x) - 0.8f) / 0.2f), x); }

}  // namespace

void VoiceMixer::SynthesizeAll() {
  // Samples are made before AddClip takes the lock, so Mix waits only for the map update.
  for (const AudioClip& clip : GameSoundClips()) AddClip(clip.id, SynthesizeGameSound(clip.id, _sampleRate));
}

void VoiceMixer::AddClip(const std::string& id, std::vector<float> samples) {
  std::lock_guard lock(_mutex);
  // Voices already sounding hold the old samples by shared_ptr and finish with them.
  _clips[id] = std::make_shared<const std::vector<float>>(std::move(samples));
}

// The returned pointer is guaranteed only until AddClip replaces this id.
const std::vector<float>* VoiceMixer::Clip(const std::string& id) const {
  std::lock_guard lock(_mutex);
  auto it = _clips.find(id);
  return it == _clips.end() ? nullptr : it->second.get();
}

std::unique_ptr<AudioBackend> VoiceMixer::MakeBackend() { return std::make_unique<MixerBackend>(shared_from_this()); }

void VoiceMixer::Play(ComponentId source, const std::string& clip, float volume, bool loop) {
  std::lock_guard lock(_mutex);
  // A source has one main voice; its one-shots play on. An unknown or empty clip still ends the
  // old one.
  std::erase_if(_voices, [&](const Voice& v) { return v.source == source && v.main; });
  _sourceVolume[source] = volume;
  auto it = _clips.find(clip);
  if (it == _clips.end() || it->second->empty()) return;
  _voices.push_back(Voice{source, it->second, 0, 1.0f, loop, true});
}

void VoiceMixer::OneShot(ComponentId source, const std::string& clip, float volume) {
  std::lock_guard lock(_mutex);
  auto it = _clips.find(clip);
  if (it == _clips.end() || it->second->empty()) return;
  // The model sends a one-shot's volume with its own scale in; the source's part is known once the
  // source played a clip or changed volume. Before that the one-shot counts as unscaled, which only
  // matters if the volume changes while it still sounds.
  auto known = _sourceVolume.find(source);
  float scale = 1.0f;
  // With source volume 0.5 and a one-shot at 0.4, scale is 0.8; Mix multiplies back to 0.4, or 0.2
  // after the source drops to 0.25.
  if (known != _sourceVolume.end() && known->second > 0.0f)
    scale = volume / known->second;
  else
    _sourceVolume[source] = volume;
  _voices.push_back(Voice{source, it->second, 0, scale, false, false});
}

void VoiceMixer::Stop(ComponentId source) {
  std::lock_guard lock(_mutex);
  std::erase_if(_voices, [&](const Voice& v) { return v.source == source; });
  _sourceVolume.erase(source);
}

void VoiceMixer::SetVolume(ComponentId source, float volume) {
  std::lock_guard lock(_mutex);
  _sourceVolume[source] = volume;
}

int VoiceMixer::VoiceCount() const {
  std::lock_guard lock(_mutex);
  return int(_voices.size());
}

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + std::max(frames, 0), 0.0f);
  std::lock_guard lock(_mutex);
  for (Voice& v : _voices) {
    auto volume = _sourceVolume.find(v.source);
    float gain = (volume == _sourceVolume.end() ? 0.0f : volume->second) * v.scale;
    const std::vector<float>& s = *v.samples;
    for (int i = 0; i < frames; ++i) {
      // Empty clips never become voices, so index 0 exists after a wrap. A three-sample loop at
      // position 2 fills four frames with samples 2, 0, 1, 2.
      if (v.position >= s.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      out[i] += s[v.position++] * gain;
    }
  }
  std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
  // Bending comes after the whole sum: a total of 1.0 becomes about 0.95.
  for (int i = 0; i < frames; ++i) out[i] = SoftClip(out[i]);
}

}  // namespace gloop
