/*
 * Plays random clips through one shared audio source and limits how often steps sound.
 * PlayStepSound sets hasStepSoundPlayed, and FixedUpdate counts physics steps until it clears the
 * flag; kill and death sounds ignore it.
 */
#include "game/player/SlimeSoundController.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"

namespace gloop {

namespace {
// Physics steps a step sound blocks the next one for, after the one it plays in.
constexpr int32_t kStepSoundGap = 14;
}  // namespace

void SlimeSoundController::VisitFields(FieldVisitor& v) {
  v("generalAudioSource", generalAudioSource);
  v("stepVolume", stepVolume);
  v("stepSounds", stepSounds);
  v("deathVolume", deathVolume);
  v("deathSounds", deathSounds);
  v("killVolume", killVolume);
  v("killSounds", killSounds);
}

void SlimeSoundController::PlayRandom(const std::vector<std::string>& clips, float volume) {
  if (clips.empty()) return;
  // The test above guarantees at least one clip to choose from.
  const std::string& clip = clips[size_t(engine().GetRandom().Index(int(clips.size())))];
  if (AudioSource* source = generalAudioSource.Get()) source->PlayOneShot(clip, volume);
}

void SlimeSoundController::PlayStepSound() {
  // The empty list is tested here as well, so that a silent step does not set the flag.
  if (stepSounds.empty() || hasStepSoundPlayed) return;
  PlayRandom(stepSounds, stepVolume);
  hasStepSoundPlayed = true;
}

void SlimeSoundController::PlayKillSound() { PlayRandom(killSounds, killVolume); }
void SlimeSoundController::PlayDeathSound() { PlayRandom(deathSounds, deathVolume); }

void SlimeSoundController::FixedUpdate() {
  if (!hasStepSoundPlayed) return;
  // The count has to pass 14, so the fifteenth call unlocks the step sound; the reset gives the
  // next one the same wait.
  if (++frameCount > kStepSoundGap) {
    hasStepSoundPlayed = false;
    frameCount = 0;
  }
}

}  // namespace gloop
