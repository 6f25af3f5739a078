// Plays its object's audio source once, for buttons and scene events that make one sound.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class AudioSource;

class AudioHandler : public Component {
  GLOOP_COMPONENT(AudioHandler)
 public:
  void PlaySound();

  void VisitFields(FieldVisitor& v) override;

 private:
  // Unset: the audio source on the same object.
  Ref<AudioSource> _audioSource;
};

}  // namespace gloop
