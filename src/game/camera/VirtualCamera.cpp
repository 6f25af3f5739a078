/*
 * Keeps the camera at an offset from the followed object, displaced by noise and turned toward
 * that object. Other components steer it through SetFollow, body.followHeight and
 * noise.amplitudeGain.
 */
#include "game/camera/VirtualCamera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace gloop {

void VirtualCamera::VisitFields(FieldVisitor& v) {
  v("Follow", _follow);
  v("body", body);
  v("noise", noise);
}

GameObject* VirtualCamera::Follow() const { return _follow.Get(scene()); }

// Null clears the reference, and LateUpdate then leaves the camera where it stands.
void VirtualCamera::SetFollow(GameObject* target) { _follow.id = target ? target->Id() : ObjectId{}; }

glm::vec3 VirtualCamera::RestPosition(const glm::vec3& targetPosition) const {
  return targetPosition + glm::vec3(body.followOffset.x, body.followHeight, body.followOffset.z);
}

glm::vec3 VirtualCamera::NoiseOffset(double time) const {
  if (noise.amplitudeGain == 0.0f) return glm::vec3(0.0f);
  // Three unrelated frequencies per axis read as a hand-held tremble rather than a visible loop.
  double t = time * double(noise.frequencyGain) * 2.0 * 3.14159265358979;
  // The weights add up to 1, so each axis stays within the scale: amplitude 0.5 with gain 2 moves
  // it by at most 1.
  auto wave = [t](double a, double b) { return float(0.6 * std::sin(t * a) + 0.4 * std::sin(t * b + 1.3)); };
  float scale = noise.amplitude * noise.amplitudeGain;
  return scale * glm::vec3(wave(1.7, 4.3), wave(2.3, 5.9), wave(1.1, 3.7));
}

void VirtualCamera::LateUpdate() {
  GameObject* target = Follow();
  if (!target) return;
  glm::vec3 at = target->transform().Position();
  Transform& self = transform();
  self.SetPosition(RestPosition(at) + NoiseOffset(engine().Time().TimeAsDouble()));
  // Aimed after the move, so the target stays centred during a shake.
  self.LookAt(at);
}

}  // namespace gloop
