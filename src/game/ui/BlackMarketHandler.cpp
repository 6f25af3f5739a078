#include "game/ui/BlackMarketHandler.h"

#include "game/progression/BlackMarketUpgradeBlocker.h"

namespace gloop {

void BlackMarketHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  _windowObjects.resize(1);
  v("BlackMarketPlayerObject", _windowObjects[0]);
  // The market's own blocker stands where the other windows have theirs.
  v("BlackMarketGroundImage", BlockBackGroundImage);
  v("BlackMarketUpgradeBlocker", BlackMarketUpgradeBlocker);
}

void BlackMarketHandler::OnInitialize() {
  if (auto* market = BlackMarketUpgradeBlocker.Get()) market->Init();
}

}  // namespace gloop
