/*
 * Start hands the shake to the tween system once, while Update accumulates frame time into the
 * texture offset.
 */
#include "game/boot/LoadingImagePingPong.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/tween/ObjectTweens.h"

namespace gloop {

void LoadingImagePingPong::Start() {
  ShakeDef def;
  // An authored vibrato of 0 or less becomes 1.
  def.vibrato = std::max(1, vibrato);
  def.randomness = 90.0f;
  def.snapping = false;
  def.fadeOut = false;
  def.mode = ShakeMode::Full;
  ShakeLocalPosition(engine(), gameObject(), kShakeSeconds, glm::vec3(float(strength)), def);
}

void LoadingImagePingPong::Update() {
  tm += engine().Time().DeltaTime();
  // The offset isn't wrapped: 2.5 seconds give x = 2.5.
  if (img.Get(scene())) _uvRect = {tm, 1.0f, 1.0f, 1.0f};
}

}  // namespace gloop
