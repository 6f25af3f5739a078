#include "game/settings/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/Engine.h"
#include "engine/audio/AudioOutput.h"
#include "game/settings/VolumeSliderHandler.h"

namespace gloop {

namespace {

constexpr float kTau = 6.28318530718f;

struct ClipRecipe {
  const char* id;
  float seconds;
  // Sample at time t (seconds) into the clip, with a noise source that repeats per clip.
  std::function<float(float t, float (*noise)(uint32_t&), uint32_t& seed)> voice;
};

float Noise(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return float(state >> 8) / float(1u << 23) * 2.0f - 1.0f;
}

// A fast attack and an exponential fall: every effect starts crisp and dies away.
float Decay(float t, float attack, float rate) { return std::min(1.0f, t / attack) * std::exp(-t * rate); }

// Phase of a sine whose frequency glides from f0 to f1 over `span` seconds, exponentially.
float GlidePhase(float t, float f0, float f1, float span) {
  float k = std::log(f1 / f0) / span;
  float tt = std::min(t, span);
  float phase = f0 * (std::exp(k * tt) - 1.0f) / k + f1 * (t - tt);
  return kTau * phase;
}

float Triangle(float phase) { return 2.0f / 3.14159265f * std::asin(std::sin(phase)); }

// Gentle one-pole low-pass on a running value, for soft noise.
struct LowPass {
  float value = 0.0f;
  float Step(float in, float amount) { return value += (in - value) * amount; }
};

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// The music: a slow four-chord loop with a soft pad, a round bass and a pentatonic line on top,
// 16 bars at 96 beats a minute, so it loops every 40 seconds without a seam.
float Music(float t) {
  constexpr float kBeat = 60.0f / 96.0f;
  constexpr int kBars = 16;
  // C, A minor, F, G: roots as semitones from A4.
  static const int kRoots[4] = {-9, -12, -16, -14};
  static const int kMelody[16] = {3, 7, 10, 7, 5, 3, 0, 3, 7, 10, 12, 10, 7, 5, 3, -2};
  float beat = t / kBeat;
  int bar = int(beat / 4.0f) % kBars;
  int root = kRoots[(bar / 2) % 4];
  float inBar = std::fmod(beat, 4.0f) * kBeat;
  bool minor = root == -12;
  float pad = 0.0f;
  for (int interval : {0, minor ? 3 : 4, 7, 12}) {
    float f = Note(root + interval);
    pad += std::sin(kTau * f * t) * 0.5f + std::sin(kTau * f * 1.003f * t) * 0.5f;
  }
  pad *= 0.05f * (0.8f + 0.2f * std::sin(kTau * t / (8.0f * kBeat)));
  float bassEnv = Decay(std::fmod(inBar, 2.0f * kBeat), 0.01f, 2.5f);
  float bass = Triangle(kTau * Note(root - 12) * t) * 0.22f * bassEnv;
  int step = int(beat) % 16;
  float inStep = std::fmod(beat, 1.0f) * kBeat;
  bool rest = (bar % 4) == 3 && step >= 12;  // a breath every fourth bar
  float lead = rest ? 0.0f : std::sin(kTau * Note(kMelody[step]) * t);
  lead *= 0.12f * Decay(inStep, 0.02f, 3.0f);
  // Fade the first and last few milliseconds so the loop point never clicks.
  float total = kBars * 4 * kBeat;
  float edge = std::min({1.0f, t / 0.01f, (total - t) / 0.01f});
  return (pad + bass + lead) * std::max(edge, 0.0f);
}

const std::vector<ClipRecipe>& Recipes() {
  using N = float (*)(uint32_t&);
  static const std::vector<ClipRecipe> recipes = {
      // A soft squelch under the slime: a low pitch bend with muffled noise.
      {"SlimeStep", 0.14f,
       [lp = LowPass{}](float t, N noise, uint32_t& s) mutable {
         float body = std::sin(GlidePhase(t, 190.0f, 80.0f, 0.12f)) * Decay(t, 0.005f, 28.0f);
         return 0.5f * body + 0.35f * lp.Step(noise(s), 0.08f) * Decay(t, 0.002f, 35.0f);
       }},
      // The tentacle's whip: a noise sweep that rises and snaps.
      {"TentacleWhip", 0.2f,
       [lp = LowPass{}](float t, N noise, uint32_t& s) mutable {
         float n = noise(s) - lp.Step(noise(s), 0.05f + t * 3.0f);
         return 0.6f * n * Decay(t, 0.06f, 18.0f) + 0.25f * std::sin(GlidePhase(t, 400.0f, 1800.0f, 0.15f)) * Decay(t, 0.1f, 30.0f);
       }},
      // A bite: two quick clicks over a thump.
      {"Bite", 0.14f,
       [](float t, N noise, uint32_t& s) {
         float clicks = noise(s) * (Decay(t, 0.001f, 120.0f) + Decay(std::max(t - 0.05f, 0.0f), 0.001f, 120.0f) * (t > 0.05f));
         return 0.45f * clicks + 0.6f * std::sin(GlidePhase(t, 140.0f, 60.0f, 0.1f)) * Decay(t, 0.004f, 22.0f);
       }},
      // A gulp while eating: a wobbling falling tone.
      {"Gulp", 0.28f,
       [](float t, N, uint32_t&) {
         float wobble = 1.0f + 0.15f * std::sin(kTau * 18.0f * t);
         return 0.7f * std::sin(GlidePhase(t, 320.0f, 110.0f, 0.25f) * wobble) * Decay(t, 0.02f, 9.0f);
       }},
      // The kill pop: a bright drop with a puff of noise.
      {"KillPop", 0.18f,
       [](float t, N noise, uint32_t& s) {
         return 0.65f * std::sin(GlidePhase(t, 700.0f, 180.0f, 0.08f)) * Decay(t, 0.002f, 25.0f) +
                0.2f * noise(s) * Decay(t, 0.001f, 60.0f);
       }},
      // A critical hit: a bell of two tones a fifth apart.
      {"Crit", 0.3f,
       [](float t, N, uint32_t&) {
         return 0.4f * (std::sin(kTau * 880.0f * t) + std::sin(kTau * 1320.0f * t)) * Decay(t, 0.003f, 11.0f);
       }},
      // Hit taken: a dull buzz and thud.
      {"HitTaken", 0.22f,
       [](float t, N noise, uint32_t& s) {
         float buzz = std::sin(kTau * 110.0f * t) > 0.0f ? 1.0f : -1.0f;
         return (0.3f * buzz + 0.3f * noise(s)) * Decay(t, 0.003f, 14.0f);
       }},
      // Death: a long sad slide down.
      {"Death", 1.0f,
       [](float t, N, uint32_t&) {
         return 0.6f * Triangle(GlidePhase(t, 420.0f, 70.0f, 0.95f)) * Decay(t, 0.01f, 2.6f);
       }},
      // Level-up fanfare: a rising major arpeggio that rings on its top note.
      {"LevelUp", 0.9f,
       [](float t, N, uint32_t&) {
         static const int kNotes[4] = {3, 7, 10, 15};  // C5 E5 G5 C6
         int i = std::min(int(t / 0.11f), 3);
         float local = t - i * 0.11f;
         float f = Note(kNotes[i]);
         float rate = i == 3 ? 3.5f : 9.0f;
         return 0.45f * (Triangle(kTau * f * t) + 0.3f * std::sin(kTau * 2.0f * f * t)) * Decay(local, 0.005f, rate);
       }},
      // A door sliding: rumbling filtered noise that swells and settles.
      {"DoorSlide", 0.6f,
       [lp = LowPass{}](float t, N noise, uint32_t& s) mutable {
         float swell = std::sin(3.14159265f * t / 0.6f);
         return 0.8f * lp.Step(noise(s), 0.04f) * swell + 0.1f * std::sin(kTau * 55.0f * t) * swell;
       }},
      // Collect: the two-note chime of a coin.
      {"UI/Collect", 0.3f,
       [](float t, N, uint32_t&) {
         float f = t < 0.07f ? 988.0f : 1319.0f;
         float local = t < 0.07f ? t : t - 0.07f;
         return 0.4f * (std::sin(kTau * f * t) + 0.25f * std::sin(kTau * 3.0f * f * t)) * Decay(local, 0.002f, 12.0f);
       }},
      // A button click: short and dry.
      {"UI/Click", 0.05f,
       [](float t, N noise, uint32_t& s) {
         return (0.5f * std::sin(kTau * 2000.0f * t) + 0.2f * noise(s)) * Decay(t, 0.0005f, 110.0f);
       }},
      // A window flying in: airy noise that sweeps up and fades.
      {"UI/WindowOpen", 0.35f,
       [lp = LowPass{}, hp = LowPass{}](float t, N noise, uint32_t& s) mutable {
         float n = lp.Step(noise(s), 0.05f + 0.5f * t);
         n -= hp.Step(n, 0.02f);
         return 1.2f * n * std::sin(3.14159265f * t / 0.35f);
       }},
      // And flying out: the same air sweeping down, shorter.
      {"UI/WindowClose", 0.28f,
       [lp = LowPass{}, hp = LowPass{}](float t, N noise, uint32_t& s) mutable {
         float n = lp.Step(noise(s), 0.2f - 0.5f * t);
         n -= hp.Step(n, 0.02f);
         return 1.2f * n * std::sin(3.14159265f * t / 0.28f);
       }},
      {"Music", 40.0f, [](float t, N, uint32_t&) { return Music(t); }},
  };
  return recipes;
}

}  // namespace

std::vector<AudioClip> GameSoundClips() {
  std::vector<AudioClip> clips;
  for (const ClipRecipe& r : Recipes()) clips.push_back({r.id, r.seconds});
  return clips;
}

void InstallGameSounds(Engine& engine) {
  AudioOutput& audio = engine.Service<AudioOutput>();
  audio.clips = GameSoundClips();
  audio.prepareMixer = [](AudioMixer& mixer) { AddSettingsMixerParameters(mixer); };
}

std::vector<float> SynthesizeGameSound(std::string_view id, int sampleRate) {
  if (sampleRate <= 0) return {};
  for (const ClipRecipe& r : Recipes()) {
    if (id != r.id) continue;
    auto voice = r.voice;  // a copy: filters keep their state per clip made
    uint32_t seed = 0x9E3779B9u;
    for (char c : id) seed = seed * 31u + uint8_t(c);
    std::vector<float> samples(size_t(r.seconds * float(sampleRate)));
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = std::clamp(voice(float(i) / float(sampleRate), Noise, seed), -1.0f, 1.0f);
    return samples;
  }
  return {};
}

}  // namespace gloop
