/*
 * Runs Initialize on the game scene's windows in a fixed sequence: six named windows, the cargo
 * window, seven more named windows, then OtherWindows. References that resolve to nothing are
 * skipped, so a scene may leave any of them unset.
 */
#include "game/ui/UIInitializer.h"

#include "game/ui/HandlerInventory.h"
#include "game/widgets/WindowUIHandler.h"

namespace gloop {

void UIInitializer::VisitFields(FieldVisitor& v) {
  v("UpgradeMenuPlayerHandler", UpgradeMenuPlayerHandler);
  v("GreenMarketHandler", GreenMarketHandler);
  v("UpgradeMenuAlliesHandler", UpgradeMenuAlliesHandler);
  v("SettingsMenuHandler", SettingsMenuHandler);
  v("DNAMenuHandler", DNAMenuHandler);
  v("PassiveIncomeHandler", PassiveIncomeHandler);
  v("HandlerInventory", HandlerInventory);
  v("QuestsHandler", QuestsHandler);
  v("ExchangerHandler", ExchangerHandler);
  v("BlackMarketHandler", BlackMarketHandler);
  v("StatsHandler", StatsHandler);
  v("QuestMenuHandler", QuestMenuHandler);
  v("WindowRewardHandler", WindowRewardHandler);
  v("MainQuestGiverHandler", MainQuestGiverHandler);
  v("OtherWindows", OtherWindows);
}

void UIInitializer::Initialize() {
  auto setUp = [](const Ref<WindowUIHandler>& ref) {
    if (WindowUIHandler* window = ref.Get()) window->Initialize();
  };
  // The order of this list is the order of set-up; moving an entry can make a window read lists
  // that are not built yet.
  for (const Ref<WindowUIHandler>* window : {&UpgradeMenuPlayerHandler, &GreenMarketHandler, &UpgradeMenuAlliesHandler,
                                             &SettingsMenuHandler, &DNAMenuHandler, &PassiveIncomeHandler})
    setUp(*window);
  // Set up apart from the loops because its reference has a type of its own. The gloop:: prefix is
  // needed since the member of the same name hides the class here.
  if (gloop::HandlerInventory* cargo = HandlerInventory.Get()) cargo->Initialize();
  for (const Ref<WindowUIHandler>* window : {&QuestsHandler, &ExchangerHandler, &BlackMarketHandler, &StatsHandler,
                                             &QuestMenuHandler, &WindowRewardHandler, &MainQuestGiverHandler})
    setUp(*window);
  // These come last, so they may rely on every window named above.
  for (const Ref<WindowUIHandler>& window : OtherWindows) setUp(window);
}

}  // namespace gloop
