// The timed reward's advert window.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class WindowRewardHandler : public WindowUIHandler {
  GLOOP_COMPONENT(WindowRewardHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace gloop
