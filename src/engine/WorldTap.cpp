#include "engine/WorldTap.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render_model/Camera.h"
#include "engine/ui/Canvas.h"

namespace gloop {

namespace {

// The pick looks this far into the world: further than any room is wide.
constexpr float kPickDistance = 500.0f;
// Past a trigger's surface, so the next cast starts inside it and passes it by.
constexpr float kStepPast = 1e-3f;
// Nested volumes a tap may pass through before it gives up.
constexpr int kMaxTriggers = 64;

std::vector<IWorldTapTarget*> TargetsAt(GameObject& object) {
  std::vector<IWorldTapTarget*> out;
  for (GameObject* o = &object; o; o = o->Parent())
    for (IWorldTapTarget* target : o->GetComponents<IWorldTapTarget>())
      if (auto* c = dynamic_cast<Component*>(target); c && c->IsActiveAndEnabled()) out.push_back(target);
  return out;
}

glm::vec2 ScreenSize(const Scene& scene) {
  for (Canvas* canvas : scene.FindComponents<Canvas>())
    if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) return canvas->Size();
  return {1080.0f, 1920.0f};  // a canvas's own size before any screen set it
}

}  // namespace

std::optional<WorldPick> PickWorld(const Scene& scene, glm::vec2 canvasPoint) {
  const Camera* camera = MainCamera(scene);
  if (!camera) return std::nullopt;
  Ray ray = camera->ScreenPointToRay(canvasPoint, ScreenSize(scene));
  PhysicsScene& physics = scene.engine().Physics();
  glm::vec3 from = ray.origin;
  float travelled = 0.0f;
  for (int i = 0; i <= kMaxTriggers && travelled < kPickDistance; ++i) {
    auto hit = physics.Raycast(from, ray.direction, kPickDistance - travelled, ~0u, true);
    if (!hit || !hit->collider) return std::nullopt;
    GameObject& object = hit->collider->gameObject();
    float distance = travelled + hit->hit.distance;
    if (!hit->collider->isTrigger || !TargetsAt(object).empty())
      return WorldPick{hit->collider, &object, hit->hit.point, distance};
    travelled = distance + kStepPast;
    from = ray.origin + ray.direction * travelled;
  }
  return std::nullopt;
}

bool TapWorld(Scene& scene, glm::vec2 canvasPoint) {
  std::optional<WorldPick> pick = PickWorld(scene, canvasPoint);
  if (!pick) return false;
  std::vector<IWorldTapTarget*> targets = TargetsAt(*pick->object);
  // Each target's own answer may hide or destroy the object: the list was taken before the first.
  for (IWorldTapTarget* target : targets) target->OnWorldTap();
  return !targets.empty();
}

}  // namespace gloop
