// The game's sounds, made by code from a few numbers each: short effects and one calm music loop.
// Nothing is stored as a file; a run makes them once at start (well under a second).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace gloop {

// Clip ids the data names, and how long each sounds.
std::vector<AudioClip> SynthClipList();

// Mono samples in [-1, 1] at `sampleRate`; empty for an id the game does not make.
std::vector<float> SynthesizeClip(std::string_view id, int sampleRate);

}  // namespace gloop
