// The black market window; its set-up builds the market's list.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class BlackMarketUpgradeBlocker;

class BlackMarketHandler : public WindowUIHandler {
  GLOOP_COMPONENT(BlackMarketHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  Ref<gloop::BlackMarketUpgradeBlocker> BlackMarketUpgradeBlocker;

 protected:
  void OnInitialize() override;
};

}  // namespace gloop
