// The on-screen arrow that points from the slime to its base, with the distance left in metres.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/quests/ITutorialCompass.h"

namespace gloop {

class Camera;
class GameObject;

// The arrow sits where the camera sees a point on the way to the base, one catch radius out from the
// slime (nearer when the base is nearer), so it rides the edge of the catch ring. The arrow, the base
// icon and the meter text go away together once the slime stands at the base.
class Compass : public Component, public ITutorialCompass {
  GLOOP_COMPONENT(Compass)
 public:
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  // The tutorial leads the slime elsewhere: the arrow points at `base`, which counts as reached
  // within `baseRadius` metres. Kept until the compass is next enabled, which reads the radius from
  // the base's sphere collider again.
  void SetTarget(GameObject* base, float baseRadius);
  GameObject* GetPlayerBase() override;
  void SetPlayerBase(GameObject* target) override;
  void SetBaseRadius(float radius) override { _baseRadius = radius; }

  // The scene object pointed to; its sphere collider gives the radius it counts as reached within.
  ObjectRef playerBase;
  Ref<Camera> camera;
  // The arrow: an element under a canvas, placed and turned every frame.
  ObjectRef compassTransform;
  // Shown and hidden together; meterText carries the Text.
  ObjectRef arrowIcon, baseIconTransform, meterText;

 private:
  // Follows the slime's catch radius once the slime exists (it may wake after this compass).
  void FollowCatchRadius();
  float CatchRadius() const;
  void ShowAll(bool shown);

  ObjectRef _player;
  float _radius = 0.0f;      // the slime's catch radius, metres
  float _baseRadius = 0.0f;  // the base's world radius, metres
  Connection _onCatchRadiusChanged;
};

}  // namespace gloop
