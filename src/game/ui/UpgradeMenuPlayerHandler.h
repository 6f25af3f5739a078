// The slime's upgrade window.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class UpgradeMenuPlayerHandler : public WindowUIHandler {
  GLOOP_COMPONENT(UpgradeMenuPlayerHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace gloop
