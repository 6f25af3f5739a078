/*
 * Enters the income classes in the engine's two type registries, one for assets and one for
 * components. Data files can only name a class that has been registered, so this has to run before
 * any data that uses these classes is loaded.
 */
#include "game/income/IncomeTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/income/AfkFarmBuilding.h"
#include "game/income/AfkFarmBuildingWithFormula.h"
#include "game/income/AfkTimer.h"
#include "game/income/IncamTimerItem.h"
#include "game/income/PassiveIncomeBackend.h"
#include "game/income/PassiveIncomeContentFiller.h"
#include "game/income/PassiveIncomeDataUI.h"
#include "game/income/PassiveIncomeFilledSliderHandler.h"
#include "game/income/PassiveIncomeHandler.h"
#include "game/income/PassiveIncomeInitializer.h"
#include "game/income/PassiveIncomePanelHandler.h"

namespace gloop {

void RegisterIncomeTypes(Engine& engine) {
  engine.AssetTypes().Register<AfkFarmBuilding>();
  engine.AssetTypes().Register<AfkFarmBuildingWithFormula>();
  // Classes attached to game objects go into this separate registry; a new income component needs
  // its own line here.
  ComponentRegistry& types = engine.ComponentTypes();
  types.Register<PassiveIncomeBackend>();
  types.Register<AfkTimer>();
  types.Register<PassiveIncomeContentFiller>();
  types.Register<PassiveIncomeInitializer>();
  types.Register<PassiveIncomePanelHandler>();
  types.Register<PassiveIncomeFilledSliderHandler>();
  types.Register<PassiveIncomeDataUI>();
  types.Register<PassiveIncomeHandler>();
  types.Register<IncamTimerItem>();
}

}  // namespace gloop
