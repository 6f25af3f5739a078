/*
 * Plays the wired audio source, or else the one found on the same object at each call; with
 * neither, the call does nothing.
 */
#include "game/settings/AudioHandler.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"

namespace gloop {

void AudioHandler::VisitFields(FieldVisitor& v) {
  v("_audioSource", _audioSource);
}

void AudioHandler::PlaySound() {
  AudioSource* source = _audioSource.Get();
  if (!source) source = gameObject().GetComponent<AudioSource>();
  if (source) source->Play();
}

}  // namespace gloop
