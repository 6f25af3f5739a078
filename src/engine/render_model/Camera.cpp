#include "engine/render_model/Camera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace gloop {

namespace {

bool Valid(const CameraDef& d) {
  return std::isfinite(d.fieldOfView) && std::isfinite(d.nearClipPlane) && std::isfinite(d.farClipPlane) &&
         d.fieldOfView > 0.0f && d.fieldOfView < 180.0f && d.nearClipPlane > 0.0f && d.farClipPlane > d.nearClipPlane;
}

// Keeps a point in the camera's own plane finite: it lands far off screen instead of on NaN.
constexpr float kFlatDepth = 1e-6f;

}  // namespace

Camera::Camera(const CameraDef& def) { Set(def); }

bool Camera::Set(const CameraDef& def) {
  if (!Valid(def)) {
    Log::Warning("Camera: ignored a view that needs 0 < field of view < 180 and 0 < near < far");
    return false;
  }
  _fieldOfView = def.fieldOfView;
  _nearClipPlane = def.nearClipPlane;
  _farClipPlane = def.farClipPlane;
  return true;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  const Transform& eye = transform();
  glm::vec3 view = glm::inverse(eye.Rotation()) * (world - eye.Position());
  float depth = view.z;
  if (std::abs(depth) < kFlatDepth) depth = std::signbit(depth) ? -kFlatDepth : kFlatDepth;
  float halfHeight = std::tan(glm::radians(_fieldOfView) * 0.5f);
  float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
  glm::vec2 ndc{view.x / (depth * halfHeight * aspect), view.y / (depth * halfHeight)};
  glm::vec2 pixels = (ndc + 1.0f) * 0.5f * screenSize;
  return {pixels, view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
  const Transform& eye = transform();
  float halfHeight = std::tan(glm::radians(_fieldOfView) * 0.5f);
  float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
  glm::vec2 size = glm::max(screenSize, glm::vec2(1e-6f));
  glm::vec2 ndc = screenPoint / size * 2.0f - 1.0f;
  // A point at depth 1 in front of the eye, in the eye's own axes.
  glm::vec3 view{ndc.x * halfHeight * aspect, ndc.y * halfHeight, 1.0f};
  glm::vec3 along = eye.Rotation() * view;
  return {eye.Position() + along * _nearClipPlane, glm::normalize(along)};
}

void Camera::VisitFields(FieldVisitor& v) {
  float nearBefore = _nearClipPlane, farBefore = _farClipPlane;
  v("fieldOfView", _fieldOfView, Between(0, 180));
  v("nearClipPlane", _nearClipPlane, Above(0));
  v("farClipPlane", _farClipPlane, Above(0));
  // The planes bound each other, so a document may move both at once; a pair that crosses keeps the
  // last good pair.
  if (v.Loading() && !(_farClipPlane > _nearClipPlane)) {
    v.Fail("farClipPlane", "must lie beyond nearClipPlane");
    _nearClipPlane = nearBefore;
    _farClipPlane = farBefore;
  }
}

Camera* MainCamera(const Scene& scene) {
  Camera* camera = nullptr;
  if (GameObject* main = scene.FindWithTag("MainCamera")) camera = main->GetComponent<Camera>();
  if (!camera || !camera->IsActiveAndEnabled()) camera = scene.FindComponent<Camera>();
  return camera;
}

}  // namespace gloop
