/*
 * Adds the UI component types to the engine's registry and installs the hook that sets up the
 * windows. The hook takes an object, looks for a UIInitializer on it and runs its Initialize,
 * which goes on to the individual windows. Registration itself creates no component and opens no
 * window.
 */
#include "game/ui/UiTypes.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "game/core/GameRegistry.h"
#include "game/ui/BackWordHandlerAnimate.h"
#include "game/ui/BlackMarketHandler.h"
#include "game/ui/CharacteristicMenuHandler.h"
#include "game/ui/CurrencyBoxHandler.h"
#include "game/ui/CurrencyCanvasPosition.h"
#include "game/ui/DNAMenuHandler.h"
#include "game/ui/DrawPanelOnEnemy.h"
#include "game/ui/EnemyEffectUIHandler.h"
#include "game/ui/EnemyExperiencePanel.h"
#include "game/ui/EnemyPanelsHandler.h"
#include "game/ui/ExchangerContentFiller.h"
#include "game/ui/ExchangerHandler.h"
#include "game/ui/ExchangerInfoHandler.h"
#include "game/ui/ExchangerInitializer.h"
#include "game/ui/ExchangerZone.h"
#include "game/ui/GreenMarketHandler.h"
#include "game/ui/HandlerInventory.h"
#include "game/ui/HideUI.h"
#include "game/ui/InfoBarAlign.h"
#include "game/ui/LandscapeLayout.h"
#include "game/ui/QuestOfferButton.h"
#include "game/ui/ScalingLoopObjectAnimation.h"
#include "game/ui/ShopExchanger.h"
#include "game/ui/StatsContentFiller.h"
#include "game/ui/StatsHandler.h"
#include "game/ui/StatsInitializer.h"
#include "game/ui/TakeCurrencyAnimation.h"
#include "game/ui/UIInitializer.h"
#include "game/ui/UpdateResourceEnemyPanel.h"
#include "game/ui/UpgradeMenuAlliesHandler.h"
#include "game/ui/UpgradeMenuPlayerHandler.h"
#include "game/ui/UpgradesAnnunciatorHandler.h"
#include "game/ui/WindowRewardHandler.h"
#include "game/ui/YoYoUIAnimation.h"
#include "game/widgets/PlayerAnimationHandler.h"
#include "game/widgets/PunchingAnimation.h"
#include "game/widgets/ShakeObjectAnimation.h"

namespace gloop {

void RegisterUiTypes(Engine& engine) {
  ComponentRegistry& types = engine.ComponentTypes();
  // Window framework.
  types.Register<UIInitializer>();
  // A new UI component needs both its header above and a line in this function.
  types.Register<QuestOfferButton>();
  types.Register<UpgradeMenuPlayerHandler>();
  types.Register<UpgradeMenuAlliesHandler>();
  types.Register<StatsHandler>();
  // StatsHandler, StatsInitializer and StatsContentFiller form one chain: the window asks the
  // initializer for rows, and the initializer adds a filler to any row object that lacks one.
  types.Register<StatsInitializer>();
  types.Register<StatsContentFiller>();
  types.Register<WindowRewardHandler>();
  types.Register<BlackMarketHandler>();
  types.Register<GreenMarketHandler>();
  types.Register<DNAMenuHandler>();
  types.Register<ExchangerHandler>();
  types.Register<CharacteristicMenuHandler>();
  types.Register<PlayerAnimationHandler>();
  // Driven by other components: PlayerAnimationHandler and UpgradesAnnunciatorHandler both hold
  // lists of these and start them.
  types.Register<ShakeObjectAnimation>();
  types.Register<PunchingAnimation>();
  types.Register<LandscapeLayout>();
  types.Register<ScalingLoopObjectAnimation>();
  types.Register<YoYoUIAnimation>();
  // Works on a YoYoUIAnimation it refers to, starting the pulse when enabled and resetting it when
  // disabled.
  types.Register<UpgradesAnnunciatorHandler>();
  // Resource HUD.
  types.Register<CurrencyBoxHandler>();
  types.Register<CurrencyCanvasPosition>();
  // Depends on the two types before it: CurrencyCanvasPosition finds the box for a resource, and
  // CurrencyBoxHandler is that box.
  types.Register<TakeCurrencyAnimation>();
  types.Register<HandlerInventory>();
  types.Register<BackWordHandlerAnimate>();
  // No header above bears this name; the type comes in through one of the others. The same goes
  // for several types below, such as DrawPanelOnNPC and EnemyPanelsXPHandler.
  types.Register<MoveBackWord>();
  types.Register<InfoBarAlign>();
  types.Register<HideUI>();
  // A separate type from HideUI in spite of the near-identical name, so it needs its own entry.
  types.Register<HIDE_UI>();
  types.Register<TurnHideUiButton>();
  types.Register<DevProdUIHandler>();
  // Enemy panels.
  types.Register<DrawPanelOnEnemy>();
  types.Register<DrawPanelOnNPC>();
  // The shared base UpdateResourceEnemyPanel is abstract and cannot be created, so only its
  // picture and number variants are registered.
  types.Register<UpdateResourceImageEnemyPanel>();
  types.Register<UpdateResourceTextEnemyPanel>();
  types.Register<EnemyPanelsHandler>();
  types.Register<EnemyEffectUIHandler>();
  types.Register<EnemyPanelsEffectHandler>();
  types.Register<EnemyExperiencePanel>();
  types.Register<EnemyPanelsXPHandler>();
  // Exchanger and markets.
  types.Register<ExchangerInfoHandler>();
  types.Register<ExchangerContentFiller>();
  types.Register<ExchangerInitializer>();
  types.Register<ShopExchanger>();
  types.Register<ExchangerZone>();

  // Captures nothing, so it does not depend on this call's locals. An object without a
  // UIInitializer is left alone, and calling RegisterUiTypes again simply assigns the hook anew.
  engine.Service<GameRegistryHooks>().InitializeUI = [](GameObject& object) {
    if (auto* windows = object.GetComponent<UIInitializer>()) windows->Initialize();
  };
}

}  // namespace gloop
