// One run's audio: its mixer, its clips and the backend that plays them.
#pragma once

#include "engine/Owned.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"

namespace gloop {

class AudioSystem {
 public:
  AudioSystem() : _backend(MakeOwned<NullAudioBackend>()) {}

  AudioMixer& Mixer() { return _mixer; }
  const AudioMixer& Mixer() const { return _mixer; }
  AudioClipLibrary& Clips() { return _clips; }
  const AudioClipLibrary& Clips() const { return _clips; }
  AudioBackend& Backend() { return *_backend; }

  // Takes the backend over; null goes back to silence. Returns it so a test can keep a typed view.
  template <class B>
  B* SetBackend(Owned<B> backend) {
    B* raw = backend.get();
    if (backend)
      _backend = std::move(backend);
    else
      _backend = MakeOwned<NullAudioBackend>();
    return raw;
  }

 private:
  AudioMixer _mixer;
  AudioClipLibrary _clips;
  Owned<AudioBackend> _backend;
};

}  // namespace gloop
