// A station marker: at scene start its ring takes the station's size, and its animation appears when
// the slime starts near it.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class Animator;
class RadiusSpriteController;
class SphereCollider;

class StationIsPlayerNear : public Component {
  GLOOP_COMPONENT(StationIsPlayerNear)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;

  bool IsNear() const { return _isNear; }

  // Metres from the marker within which the slime counts as near at scene start.
  float showRadius = 15.0f;
  Ref<RadiusSpriteController> radiusSpriteController;
  // The station's trigger sphere; its radius sizes the ring.
  Ref<SphereCollider> stationCollider;
  // The slime when not set.
  ObjectRef playerTransform;

 private:
  Ref<Animator> _animator;
  bool _isNear = false;
};

}  // namespace gloop
