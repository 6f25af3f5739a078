// The allies' upgrade window.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class UpgradeMenuAlliesHandler : public WindowUIHandler {
  GLOOP_COMPONENT(UpgradeMenuAlliesHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace gloop
