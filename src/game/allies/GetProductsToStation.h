// The base's unloading station: when the slime walks in, its whole cargo goes to the inventory and
// every resource bursts out of the station's screen element as ten flying icons.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class GetProductsToStation : public Component {
  GLOOP_COMPONENT(GetProductsToStation)
 public:
  // Icons per unloaded resource, and the spread of their burst in screen units.
  static constexpr int kIconsPerResource = 10;
  static constexpr float kExplosionRadius = 300.0f;

  void VisitFields(FieldVisitor& v) override;
  void OnTriggerEnter(Collider& other) override;

  // Empties the cargo into the inventory with the icons, pulses and the first-unload event.
  void Unload();

  TemplateRef TemplateForAnimationResources;
  ObjectRef LinkOnUIVendorToBase;
};

}  // namespace gloop
