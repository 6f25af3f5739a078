/*
 * Keeps its own account of what is sounding and tells the backend only about changes: Play,
 * PlayOneShot and Stop send events, while Update moves the times on once a frame. Nothing is read
 * back from the backend, so the end of a sound is worked out here from the clip's length and the
 * unscaled delta. Play, PlayOneShot and SendVolumeIfChanged record the effective volume they send
 * in _sentVolume, which lets later checks stay quiet until it really moves.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSystemHost.h"

namespace gloop {

AudioSource::AudioSource(const AudioSourceDef& def)
    : _clip(def.clip),
      _loop(def.loop),
      _mute(def.mute),
      _outputGroup(def.outputGroup),
      _playOnAwake(def.playOnAwake) {
  // Goes through the setter for its range check: 1.5 becomes 1, and a volume that is not finite
  // leaves the default of 1.
  SetVolume(def.volume);
}

AudioSystem* AudioSource::System() const {
  Component* cached = scene().Resolve(_host);
  if (!cached) {
    cached = AudioSystemHost::Find(scene());
    // A failed search stores an empty id, so a host added to the scene later is still found by the
    // next call.
    _host = cached ? cached->Id() : ComponentId{};
  }
  // The cast holds because _host is only ever filled from AudioSystemHost::Find.
  return cached ? &static_cast<AudioSystemHost*>(cached)->System() : nullptr;
}

bool AudioSource::CanPlay(std::string_view what) const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning("AudioSource on '" + gameObject().Path() + "': can not play '" + std::string(what) + "' while disabled");
  return false;
}

float AudioSource::EffectiveVolume() const {
  AudioSystem* system = System();
  if (!system || _mute) return 0.0f;
  return _volume * system->Mixer().GroupGain(_outputGroup);
}

void AudioSource::Play() {
  if (!CanPlay(_clip)) return;
  AudioSystem* system = System();
  const AudioClip* clip = system ? system->Clips().Find(_clip) : nullptr;
  if (!clip) {
    Log::Warning("AudioSource on '" + gameObject().Path() + "': " +
                 (system ? "no clip '" + _clip + "'" : std::string("no AudioSystemHost in the scene")));
    return;
  }
  _mainPlaying = true;
  _time = 0.0;
  // Copied at the start, so a SetClip during playback does not change when the running clip ends.
  _length = clip->length;
  // Update skips the clip while the frame count still equals this, so it is not charged for a
  // delta that passed before it began.
  _mainStartFrame = engine().Time().FrameCount();
  _sentVolume = EffectiveVolume();
  system->Backend().OnPlay(Id(), clip->id, _sentVolume, _loop);
}

void AudioSource::PlayOneShot(std::string_view clipId, float volumeScale) {
  if (!CanPlay(clipId)) return;
  AudioSystem* system = System();
  const AudioClip* clip = system ? system->Clips().Find(clipId) : nullptr;
  if (!clip) {
    Log::Warning("AudioSource on '" + gameObject().Path() + "': " +
                 (system ? "no clip '" + std::string(clipId) + "'" : std::string("no AudioSystemHost in the scene")));
    return;
  }
  if (!std::isfinite(volumeScale)) volumeScale = 1.0f;
  _oneShots.push_back({clip->length, engine().Time().FrameCount()});
  // Kept without volumeScale, since OnVolume later reports the source's level: at 0.5 with a scale
  // of 0.4 the backend hears 0.2 and _sentVolume holds 0.5.
  _sentVolume = EffectiveVolume();
  system->Backend().OnOneShot(Id(), clip->id, _sentVolume * std::max(volumeScale, 0.0f));
}

void AudioSource::Stop() {
  _time = 0.0;
  if (!IsPlaying()) return;
  _mainPlaying = false;
  _oneShots.clear();
  // One OnStop stands for the main clip and the one-shots together; the state above is cleared
  // even when the host is gone.
  if (AudioSystem* system = System()) system->Backend().OnStop(Id());
}

void AudioSource::SetTime(float seconds) {
  if (!_mainPlaying || !std::isfinite(seconds)) return;
  _time = std::clamp(double(seconds), 0.0, _length);
}

void AudioSource::SetVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Warning("AudioSource: volume is not finite, kept " + std::to_string(_volume));
    return;
  }
  _volume = std::clamp(volume, 0.0f, 1.0f);
  SendVolumeIfChanged();  // does nothing before the source is attached: nothing plays yet
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  SendVolumeIfChanged();
}

void AudioSource::SetOutputGroup(std::string group) {
  _outputGroup = std::move(group);
  SendVolumeIfChanged();
}

void AudioSource::SendVolumeIfChanged() {
  // A silent source sends nothing, because the next Play or PlayOneShot passes the current volume
  // itself.
  if (!IsPlaying()) return;
  AudioSystem* system = System();
  if (!system) return;
  float volume = EffectiveVolume();
  if (std::abs(volume - _sentVolume) <= 1e-6f) return;
  _sentVolume = volume;
  system->Backend().OnVolume(Id(), volume);
}

void AudioSource::VisitFields(FieldVisitor& v) {
  v("clip", _clip);
  v("volume", _volume);
  v("loop", _loop);
  v("mute", _mute);
  v("outputGroup", _outputGroup);
  v("playOnAwake", _playOnAwake);
  if (v.Loading()) SetVolume(_volume);  // data may hold any number; the source keeps to 0..1
}

void AudioSource::OnEnable() {
  // Each enable starts the clip from its beginning; the empty check spares sources used just for
  // one-shots a warning.
  if (_playOnAwake && !_clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!IsPlaying()) return;
  const Clock& clock = engine().Time();
  const double dt = clock.UnscaledDeltaTime();
  const uint64_t frame = clock.FrameCount();

  // With a length of 2.0, a time of 1.9 and a delta of 0.3, a looping clip goes on at 0.2, while
  // any other ends and reads 0.
  if (_mainPlaying && _mainStartFrame != frame) {
    _time += dt;
    if (_time >= _length) {
      if (!_loop) {
        _mainPlaying = false;
        _time = 0.0;
      } else {
        // A clip of no length would wrap forever; it just sits at its start while looping.
        _time = _length > 0.0 ? std::fmod(_time, _length) : 0.0;
      }
    }
  }
  std::erase_if(_oneShots, [&](OneShot& shot) {
    if (shot.startFrame == frame) return false;
    shot.left -= dt;
    return shot.left <= 0.0;
  });
  // The mixer may have moved since the last frame (a settings slider); the backend follows.
  SendVolumeIfChanged();
}

}  // namespace gloop
