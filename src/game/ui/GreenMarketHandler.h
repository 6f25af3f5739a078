// The green market: the upgrade shop of the base.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class GreenMarketHandler : public WindowUIHandler {
  GLOOP_COMPONENT(GreenMarketHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace gloop
