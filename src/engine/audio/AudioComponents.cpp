/*
 * Registers the audio component types, which must happen before the registry can create them by
 * name.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystemHost.h"

namespace gloop {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>();
  registry.Register<AudioSystemHost>();
}

}  // namespace gloop
