// The slime's step, kill and death sounds; steps at most once in any 15 physics steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class AudioSource;

class SlimeSoundController : public Component {
  GLOOP_COMPONENT(SlimeSoundController)
 public:
  void VisitFields(FieldVisitor& v) override;
  void FixedUpdate() override;

  // Each plays one random clip of its list once, and nothing when the list is empty.
  void PlayStepSound();
  void PlayKillSound();
  void PlayDeathSound();

  Ref<AudioSource> generalAudioSource;
  float stepVolume = 0.5f;
  std::vector<std::string> stepSounds;
  float deathVolume = 1.0f;
  std::vector<std::string> deathSounds;
  float killVolume = 1.0f;
  std::vector<std::string> killSounds;
  bool hasStepSoundPlayed = false;
  int32_t frameCount = 0;

 private:
  void PlayRandom(const std::vector<std::string>& clips, float volume);
};

}  // namespace gloop
