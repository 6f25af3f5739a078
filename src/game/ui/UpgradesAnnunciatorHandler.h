// The marker that tells the player an upgrade can be bought: it pulses while shown.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class ShakeObjectAnimation;
class YoYoUIAnimation;

class UpgradesAnnunciatorHandler : public Component {
  GLOOP_COMPONENT(UpgradesAnnunciatorHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void ActivateShake();

  Ref<YoYoUIAnimation> _yoYoUIAnimation;
  std::vector<Ref<ShakeObjectAnimation>> _shakeObjectAnimations;
};

}  // namespace gloop
