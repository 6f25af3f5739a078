/*
 * Simulates particles as nothing more than a list of ages: Update ages them, drops those that
 * reached their lifetime, then appends new ones at age 0 while playing. Play and Emit wake the
 * component from rest, and Update puts it back once it is stopped and empty.
 */
#include "engine/render_model/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Log.h"

namespace gloop {

ParticleSystem::ParticleSystem(const ParticleSystemDef& def) : _loop(def.loop), _playOnAwake(def.playOnAwake) {
  SetDuration(def.duration);
  SetEmissionRate(def.emissionRate);
  SetStartLifetime(def.startLifetime);
  SetMaxParticles(def.maxParticles);
}

bool ParticleSystem::AcceptSeconds(float value, const char* field) const {
  if (std::isfinite(value) && value >= 0.0f) return true;
  Log::Warning(std::string("ParticleSystem: ") + field + " must be a finite value of 0 or more, kept the last one");
  return false;
}

void ParticleSystem::SetDuration(float seconds) {
  if (AcceptSeconds(seconds, "duration")) _duration = seconds;
}
void ParticleSystem::SetEmissionRate(float perSecond) {
  if (AcceptSeconds(perSecond, "emissionRate")) _emissionRate = perSecond;
}
void ParticleSystem::SetStartLifetime(float seconds) {
  if (AcceptSeconds(seconds, "startLifetime")) _startLifetime = seconds;
}
void ParticleSystem::SetMaxParticles(int count) {
  _maxParticles = std::max(count, 0);
  // Emit appends, so cutting the list from its end removes the youngest particles first.
  if (int(_ages.size()) > _maxParticles) _ages.resize(size_t(_maxParticles));
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
  v("duration", _duration);
  v("loop", _loop);
  v("emissionRate", _emissionRate);
  v("startLifetime", _startLifetime);
  v("maxParticles", _maxParticles);
  v("playOnAwake", _playOnAwake);
  if (v.Loading()) {
    // Negative times or counts in data mean "none", as the setters would have it.
    _duration = std::max(_duration, 0.0f);
    _emissionRate = std::max(_emissionRate, 0.0f);
    _startLifetime = std::max(_startLifetime, 0.0f);
    SetMaxParticles(_maxParticles);
  }
}

void ParticleSystem::Play() {
  if (_playing) return;
  _playing = true;
  SetResting(false);
  _time = 0.0;
  _emitCarry = 0.0;
  _startFrame = engine().Time().FrameCount();
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  _time = 0.0;
  if (clear) Clear();
}

void ParticleSystem::Clear() { _ages.clear(); }

void ParticleSystem::Emit(int count) {
  int room = _maxParticles - int(_ages.size());
  // std::clamp needs an upper bound no lower than its lower one, hence the inner max.
  size_t added = size_t(std::clamp(count, 0, std::max(room, 0)));
  _ages.insert(_ages.end(), added, 0.0f);
  if (added > 0) SetResting(false);
}

void ParticleSystem::OnEnable() {
  if (_playOnAwake) Play();
}

// Stopping here also lets Play begin a fresh cycle on the next enable, instead of returning early
// as already playing.
void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() {
  // Over and empty: nothing to age or emit until Play or Emit. A crowd carries an idle effect per
  // creature, and resting keeps the frame from reaching every one of them.
  if (!_playing && _ages.empty()) return SetResting(true);
  const Clock& clock = engine().Time();
  const double dt = clock.DeltaTime();
  if (dt <= 0.0) return;

  const float lifetime = _startLifetime;
  // Ageing comes before emission, so particles made this frame stay at age 0 until the next
  // update.
  for (float& age : _ages) age += float(dt);
  std::erase_if(_ages, [lifetime](float age) { return age >= lifetime; });

  if (!_playing || _startFrame == clock.FrameCount()) return;
  double emitting = dt;
  // Emits only for what is left of the last cycle: with duration 1, time 0.75 and dt 0.5, just
  // 0.25 s count.
  if (!_loop) emitting = std::clamp(double(_duration) - _time, 0.0, dt);
  _time += dt;
  // At 10 per second and dt 0.016 each frame adds 0.16; the seventh reaches 1.12, emits one
  // particle and keeps 0.12.
  _emitCarry += _emissionRate * emitting;
  double whole = std::floor(_emitCarry);
  _emitCarry -= whole;
  // Capped while still a double, because converting a value beyond int's range is undefined.
  Emit(int(std::min(whole, double(_maxParticles))));

  // A loop keeps its overshoot: time 5.25 with duration 5 wraps to 0.25. Zero duration is set
  // apart because fmod by zero gives NaN.
  if (_time >= _duration) {
    if (!_loop)
      Stop();
    else
      _time = _duration > 0.0f ? std::fmod(_time, double(_duration)) : 0.0;
  }
}

}  // namespace gloop
