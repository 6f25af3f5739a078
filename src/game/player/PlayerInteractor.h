// Opens what the slime touches: a collider tagged "Interactor" opens on entry and closes on exit.
#pragma once

#include "engine/Component.h"

namespace gloop {

class PlayerInteractor : public Component {
  GLOOP_COMPONENT(PlayerInteractor)
 public:
  void OnTriggerEnter(Collider& other) override { Touch(other, true); }
  void OnTriggerExit(Collider& other) override { Touch(other, false); }

 private:
  void Touch(Collider& other, bool open);
};

}  // namespace gloop
