// The game's sounds, made by code from a few numbers each: short effects and one calm music loop.
// Nothing is stored as a file; a client with speakers makes them once at start. Plain arithmetic,
// so every platform makes the same sounds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace gloop {

class Engine;

// Clip ids the data names, and how long each sounds.
std::vector<AudioClip> GameSoundClips();

// Every scene's audio host learns these clips and the settings' mixer groups (see AudioOutput),
// so sources keep their time in every run; a platform with speakers adds its backend.
void InstallGameSounds(Engine& engine);

// Mono samples in [-1, 1] at `sampleRate`; empty for an id the game does not make.
std::vector<float> SynthesizeGameSound(std::string_view id, int sampleRate);

}  // namespace gloop
