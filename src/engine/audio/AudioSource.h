// A point that plays clips: one main clip (Play/Stop) and any number of one-shots over it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace gloop {

class AudioSystem;

struct AudioSourceDef {
  std::string clip{};  // id in the run's clip library
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
  std::string outputGroup{};  // mixer group; empty plays straight into the master group
  bool playOnAwake = true;
};

// The source reaches its AudioSystem through the scene's AudioSystemHost. Playback runs on real
// time (the unscaled delta), so a paused or slowed game keeps its sounds going; a clip started
// during a frame counts its time from the next frame on.
class AudioSource : public Component {
  GLOOP_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  explicit AudioSource(const AudioSourceDef& def);

  // Starts the main clip from its beginning, replacing the one playing. A disabled source, an
  // unknown clip or a scene without an AudioSystemHost plays nothing and says why in the log.
  void Play();
  void PlayOneShot(std::string_view clip, float volumeScale = 1.0f);
  // Ends the main clip and every one-shot.
  void Stop();

  // True while the main clip or a one-shot still sounds.
  bool IsPlaying() const { return _mainPlaying || !_oneShots.empty(); }
  bool IsMainPlaying() const { return _mainPlaying; }
  int OneShotCount() const { return int(_oneShots.size()); }
  // Seconds into the main clip; 0 when it does not play. Setting it is kept within the clip.
  float Time() const { return float(_time); }
  void SetTime(float seconds);

  // The clip of the next Play; the one playing goes on.
  const std::string& Clip() const { return _clip; }
  void SetClip(std::string clip) { _clip = std::move(clip); }
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool Mute() const { return _mute; }
  void SetMute(bool mute);
  const std::string& OutputGroup() const { return _outputGroup; }
  void SetOutputGroup(std::string group);
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  // Volume after mute and the mixer group chain, as the backend hears it; 0 without an AudioSystem.
  float EffectiveVolume() const;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct OneShot {
    double left;  // seconds still to sound
    uint64_t startFrame;
  };
  AudioSystem* System() const;
  bool CanPlay(std::string_view what) const;
  void SendVolumeIfChanged();

  std::string _clip;
  float _volume = 1.0f;
  bool _loop = false;
  bool _mute = false;
  std::string _outputGroup;
  bool _playOnAwake = true;

  bool _mainPlaying = false;
  double _time = 0.0;
  double _length = 0.0;
  uint64_t _mainStartFrame = 0;
  std::vector<OneShot> _oneShots;
  float _sentVolume = 0.0f;  // last effective volume the backend heard
  mutable ComponentId _host;  // cached, re-found when it dies
};

}  // namespace gloop
