/*
 * Fills the host's AudioSystem from the AudioOutput service; without that service the system keeps
 * its silent default backend.
 */
#include "engine/audio/AudioSystemHost.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/audio/AudioOutput.h"

namespace gloop {

void AudioSystemHost::Awake() {
  AudioOutput* output = engine().FindService<AudioOutput>();
  if (!output) return;
  for (const AudioClip& clip : output->clips) _system.Clips().Add(clip);
  if (output->prepareMixer) output->prepareMixer(_system.Mixer());
  // Without a factory the current backend stays; a factory returning null also leaves silence.
  if (output->makeBackend) _system.SetBackend(output->makeBackend());
}

AudioSystemHost* AudioSystemHost::Find(const Scene& scene) { return scene.FindComponent<AudioSystemHost>(true); }

}  // namespace gloop
