// What the platform hands every AudioSystemHost when it comes alive: the run's clips, its speakers
// and the mixer groups the settings reach. Kept on the engine, so hosts in every scene share them.
#pragma once

#include <vector>

#include "engine/Callback.h"
#include "engine/Owned.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace gloop {

class AudioMixer;

struct AudioOutput {
  std::vector<AudioClip> clips;
  // Null keeps the host silent (headless runs and tests still keep the clips' time).
  Callback<Owned<AudioBackend>()> makeBackend;
  Callback<void(AudioMixer&)> prepareMixer;
};

}  // namespace gloop
