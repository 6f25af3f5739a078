// The passive income window.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class PassiveIncomeHandler : public WindowUIHandler {
  GLOOP_COMPONENT(PassiveIncomeHandler)
 public:
  void VisitFields(FieldVisitor& v) override;

 protected:
  // The farms keep their place in the list between openings.
  bool ScrollsToTopOnOpen() const override { return false; }
};

}  // namespace gloop
