// The passive income window.
#pragma once

#include "game/settings/WindowUIHandler.h"

namespace gloop {

class PassiveIncomeHandler : public WindowUIHandler {
  GLOOP_COMPONENT(PassiveIncomeHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace gloop
