// An emitter the renderer draws: it emits for a duration (or forever when looping) on game time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace gloop {

struct ParticleSystemDef {
  float duration = 5.0f;        // seconds of one cycle
  bool loop = true;
  float emissionRate = 10.0f;   // particles per second while playing
  float startLifetime = 5.0f;   // seconds each particle lives
  int maxParticles = 1000;
  bool playOnAwake = true;
};

// Playing means emitting. A cycle that does not loop stops playing when its duration is over, and
// its particles die out on their own. Time is game time: a paused game freezes the effect. A
// system started during a frame counts its time from the next frame on.
class ParticleSystem : public Component {
  GLOOP_COMPONENT(ParticleSystem)
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(const ParticleSystemDef& def);

  // Starts a cycle from its beginning; does nothing while already playing.
  void Play();
  // Stops emitting; the particles alive die out unless `clear`.
  void Stop(bool clear = false);
  // Removes every particle alive; playing goes on.
  void Clear();
  // Adds `count` particles now (bursts), playing or not, within the particle limit.
  void Emit(int count);

  bool IsPlaying() const { return _playing; }
  int ParticleCount() const { return int(_ages.size()); }
  // Seconds into the current cycle.
  float Time() const { return float(_time); }

  float Duration() const { return _duration; }
  void SetDuration(float seconds);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  float EmissionRate() const { return _emissionRate; }
  void SetEmissionRate(float perSecond);
  float StartLifetime() const { return _startLifetime; }
  void SetStartLifetime(float seconds);
  int MaxParticles() const { return _maxParticles; }
  void SetMaxParticles(int count);
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool AcceptSeconds(float value, const char* field) const;

  float _duration = 5.0f;
  bool _loop = true;
  float _emissionRate = 10.0f;
  float _startLifetime = 5.0f;
  int _maxParticles = 1000;
  bool _playOnAwake = true;

  bool _playing = false;
  double _time = 0.0;
  double _emitCarry = 0.0;  // fraction of a particle owed to the next frame, so emission never drifts
  uint64_t _startFrame = 0;
  std::vector<float> _ages;  // seconds each live particle has lived
};

}  // namespace gloop
