// Taps that no interface element takes reach the world: the camera's ray through the tap finds the
// first thing there, and the components on that object that answer world taps receive it.
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace gloop {

class Collider;
class GameObject;
class Scene;

// A component that wants the taps landing on its object's colliders (or on a child's).
class IWorldTapTarget {
 public:
  virtual ~IWorldTapTarget() = default;
  virtual void OnWorldTap() = 0;
};

struct WorldPick {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;  // metres from the near plane
};
// What the main camera sees at a point of the root canvas (canvas pixels, origin bottom-left). Solid
// colliders stop the ray; trigger volumes (rooms, the reach of stalls and doors) let it through
// unless they answer taps themselves. Empty without a camera or when the ray meets nothing.
std::optional<WorldPick> PickWorld(const Scene& scene, glm::vec2 canvasPoint);

// Gives the tap to the tap targets of the picked object and its parents. Returns whether one took it.
bool TapWorld(Scene& scene, glm::vec2 canvasPoint);

}  // namespace gloop
