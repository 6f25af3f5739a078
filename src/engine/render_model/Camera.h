// The eye the world is drawn from: a perspective view along its object's forward, and where a world
// point lands on the screen (markers and arrows that follow things in the world).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace gloop {

class Scene;

// A half-line from `origin` along the unit `direction`.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

struct CameraDef {
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;  // metres
  float farClipPlane = 1000.0f;
};

// Looks along +Z of its object with +Y up; the object's scale plays no part in the view.
class Camera : public Component {
  GLOOP_COMPONENT(Camera)
 public:
  Camera() = default;
  explicit Camera(const CameraDef& def);

  float FieldOfView() const { return _fieldOfView; }
  float NearClipPlane() const { return _nearClipPlane; }
  float FarClipPlane() const { return _farClipPlane; }
  // Refused with a warning unless 0 < fov < 180 and 0 < near < far, all finite: a view with no
  // depth or no angle would fold every point onto the screen centre.
  bool Set(const CameraDef& def);

  // x, y in screen pixels, origin bottom-left (a canvas's pixel space); z is the distance in front
  // of the camera along its forward, negative behind it. Points behind come out mirrored through
  // the centre, as the projection leaves them; callers that care check z.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
  // The way back: the ray from the near plane through a screen point (same pixels as above), so
  // everything WorldToScreenPoint puts at that point and in front of the near plane lies on it.
  Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;

  void VisitFields(FieldVisitor& v) override;

 private:
  float _fieldOfView = 60.0f;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000.0f;
};

// The eye the world is drawn from: the active camera tagged "MainCamera", else the first active one.
Camera* MainCamera(const Scene& scene);

}  // namespace gloop
