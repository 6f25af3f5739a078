// Puts every window of the game scene into its closed state when the scene starts, in a fixed
// order: some windows build their lists at set-up and later ones read what earlier ones built.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class HandlerInventory;
class WindowUIHandler;

class UIInitializer : public Component {
  GLOOP_COMPONENT(UIInitializer)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Initialize();

  Ref<WindowUIHandler> UpgradeMenuPlayerHandler, GreenMarketHandler, UpgradeMenuAlliesHandler, SettingsMenuHandler,
      DNAMenuHandler, PassiveIncomeHandler;
  Ref<gloop::HandlerInventory> HandlerInventory;
  Ref<WindowUIHandler> QuestsHandler, ExchangerHandler, BlackMarketHandler, StatsHandler, QuestMenuHandler,
      WindowRewardHandler, MainQuestGiverHandler;
  // Windows the list above does not name, set up after it in list order.
  std::vector<Ref<WindowUIHandler>> OtherWindows;
};

}  // namespace gloop
