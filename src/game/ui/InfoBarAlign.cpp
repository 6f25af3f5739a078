/*
 * Rotates the object each frame so that its forward axis runs along the line from the camera
 * through it, with its up direction taken from the camera's tilt.
 */
#include "game/ui/InfoBarAlign.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace gloop {

void InfoBarAlign::VisitFields(FieldVisitor& v) {
  v("MainCam", MainCam);
}

void InfoBarAlign::LateUpdate() {
  GameObject* camera = MainCam.Get(scene());
  if (!camera) camera = scene().FindWithTag("MainCamera");
  if (!camera) return;
  glm::vec3 along = transform().Position() - camera->transform().Position();
  float length = glm::length(along);
  along = length < 0.00001f ? glm::vec3(0.0f) : along / length;
  // At the camera's own position there is no direction to face, so the old rotation stays.
  if (along == glm::vec3(0.0f)) return;
  glm::vec3 right = camera->transform().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  glm::vec3 up = glm::cross(along, right);
  // The cross product vanishes when the line of sight runs along the camera's right axis, and
  // normalizing it would divide by zero.
  if (glm::length(up) < 0.00001f) return;
  transform().SetRotation(glm::quatLookAtLH(along, glm::normalize(up)));
}

}  // namespace gloop
