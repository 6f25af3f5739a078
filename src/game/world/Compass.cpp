/*
 * Places and turns the on-screen arrow in each LateUpdate and writes the distance left. The catch
 * radius is read in Start and then kept current by a subscription, which OnEnable and Start both
 * try to make. The base radius comes from the base's collider on enabling, or from SetTarget or
 * SetBaseRadius afterwards. LateUpdate uses the base radius to decide whether anything is shown
 * and the catch radius to decide how far out the arrow sits.
 */
#include "game/world/Compass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FormattedString.h"
#include "game/core/GameManager.h"
#include "game/progression/PlayerProperty.h"
#include "game/world/ICatchRadiusOwner.h"

namespace gloop {

namespace {

// Degrees from `from` to `to`, negative when they turn the wrong way round `axis`.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp.
  float angle = glm::degrees(std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)));
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

// Null while no slime is registered, or when the registered object has no catch radius interface;
// callers check for it.
ICatchRadiusOwner* Slime(Engine& engine) {
  return dynamic_cast<ICatchRadiusOwner*>(GameManager::Registry(engine).SlimePlayerController.Get());
}

}  // namespace

void Compass::VisitFields(FieldVisitor& v) {
  v("playerBase", playerBase);
  v("camera", camera);
  v("compassTransform", compassTransform);
  v("arrowIcon", arrowIcon);
  v("baseIconTransform", baseIconTransform);
  v("meterText", meterText);
  if (v.Dumping()) {
    v("_player", _player);
    v("_radius", _radius);
    v("_baseRadius", _baseRadius);
  }
}

void Compass::OnEnable() {
  FollowCatchRadius();
  GameObject* base = playerBase.Get(scene());
  const SphereCollider* sphere = base ? base->GetComponent<SphereCollider>() : nullptr;
  _baseRadius = sphere ? sphere->WorldRadius() : 0.0f;
}

void Compass::OnDisable() { _onCatchRadiusChanged.Reset(); }

void Compass::Start() {
  _player = GameManager::Registry(engine()).PlayerReference;
  // The subscription reports only changes, so the starting value has to be read here.
  _radius = CatchRadius();
  FollowCatchRadius();
}

void Compass::FollowCatchRadius() {
  // Makes repeated calls harmless: whichever of OnEnable and Start finds the slime first
  // subscribes, and the other leaves that connection alone.
  if (_onCatchRadiusChanged.Connected()) return;
  ICatchRadiusOwner* slime = Slime(engine());
  if (PlayerProperty* radius = slime ? slime->CatchRadiusProperty() : nullptr)
    _onCatchRadiusChanged = radius->OnChanged.Subscribe([this] { _radius = CatchRadius(); });
}

float Compass::CatchRadius() const {
  ICatchRadiusOwner* slime = Slime(engine());
  return slime ? slime->GetCatchRadius() : 0.0f;
}

void Compass::SetTarget(GameObject* base, float baseRadius) {
  SetPlayerBase(base);
  SetBaseRadius(baseRadius);
}

GameObject* Compass::GetPlayerBase() { return playerBase.Get(scene()); }

void Compass::SetPlayerBase(GameObject* target) { playerBase.id = target ? target->Id() : ObjectId{}; }

void Compass::ShowAll(bool shown) {
  for (const ObjectRef* part : {&arrowIcon, &baseIconTransform, &meterText})
    if (GameObject* object = part->Get(scene())) object->SetActive(shown);
}

void Compass::LateUpdate() {
  GameObject* player = _player.Get(scene());
  GameObject* base = playerBase.Get(scene());
  if (!player || !base) return;
  glm::vec3 from = player->transform().Position();
  glm::vec3 toBase = base->transform().Position() - from;
  // Whole metres, ties to even, so the reading does not flicker between two numbers at a half.
  float distance = std::nearbyint(std::sqrt(toBase.x * toBase.x + toBase.z * toBase.z));
  // Height is left out of the distance but kept in `toBase` for placing the arrow. At 12.4 m
  // across the ground and a base radius of 2, 12 - 2 leaves 10; a radius of 12 or more hides
  // everything.
  float remaining = distance - _baseRadius;
  if (remaining <= 0.0f) {
    ShowAll(false);
    return;
  }
  ShowAll(true);

  GameObject* meter = meterText.Get(scene());
  if (Text* text = meter ? meter->GetComponent<Text>() : nullptr) text->SetText(PlainNumberText(remaining) + " m");

  GameObject* arrow = compassTransform.Get(scene());
  if (!arrow) return;
  RectTransform* rect = arrow->GetComponent<RectTransform>();
  Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  const Camera* eye = camera.Get();
  if (rect && canvas && eye) {
    float length = glm::length(toBase);
    // A negative radius counts as 0, and the point never passes the base: radius 5 with the base 3
    // away gives 3.
    float reach = std::min(std::max(_radius, 0.0f), length);
    glm::vec3 point = length > 0.0f ? from + toBase / length * reach : from;
    rect->SetCanvasPosition(glm::vec2(eye->WorldToScreenPoint(point, canvas->Size())));
  }
  // The downward axis makes the sign fit a turn about screen z: facing (0, 0, 1) with the base
  // along +x gives -90, which swings an upright arrow to +x.
  float angle = SignedAngle(transform().Forward(), toBase, glm::vec3(0, -1, 0));
  arrow->transform().SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
  // The distance reads upright however the arrow it hangs on is turned.
  if (meter) meter->transform().SetRotation(glm::identity<glm::quat>());
}

}  // namespace gloop
