// A window's decorative elements, flown in when it opens and back when it closes.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class ShakeObjectAnimation;

class PlayerAnimationHandler : public Component {
  GLOOP_COMPONENT(PlayerAnimationHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  void ActivateWindow();
  void DisableWindow();

  std::vector<Ref<ShakeObjectAnimation>> _shakeObjectAnimations;
};

}  // namespace gloop
