#include "engine/audio/AudioSystemHost.h"

#include "engine/Scene.h"

namespace gloop {

AudioSystemHost* AudioSystemHost::Find(const Scene& scene) { return scene.FindComponent<AudioSystemHost>(true); }

}  // namespace gloop
