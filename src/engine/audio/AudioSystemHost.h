// Puts a run's AudioSystem into the scene, where every AudioSource finds it; sits on a persistent object.
#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioSystem.h"

namespace gloop {

class AudioSystemHost : public Component {
  GLOOP_COMPONENT(AudioSystemHost)
 public:
  AudioSystem& System() { return _system; }

  // Takes the run's AudioOutput (when the platform gave one): its clips, backend and mixer groups.
  void Awake() override;

  // The first host in the scene, inactive objects included; null when the scene has none.
  static AudioSystemHost* Find(const Scene& scene);

 private:
  AudioSystem _system;
};

}  // namespace gloop
