#include "game/progression/ProgressionTypes.h"

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "game/core/GameRegistry.h"
#include "game/progression/BlackMarketContentFiller.h"
#include "game/progression/BlackMarketPropertyChild.h"
#include "game/progression/BlackMarketUpgradeBlocker.h"
#include "game/progression/ContentFiller.h"
#include "game/progression/DonateUpgrade.h"
#include "game/progression/EvolutionUpgrade.h"
#include "game/progression/LevelPlayerHandler.h"
#include "game/progression/PlayerEvolution.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/PropertyChild.h"
#include "game/progression/ShopFiller.h"
#include "game/progression/UpgradeBlocker.h"

namespace gloop {

PropertyChild* FindLevelUpgradeLine(Engine& engine) {
  for (PropertyChild* line : engine.Assets().LoadAll<PropertyChild>("Player"))
    if (line->Id == "LevelUpgrade") return line;
  return nullptr;
}

// The slime starts its own statistics when it is created; the others of the "Player" folder (the
// enemies' loot and experience bonuses, crit chance, group grab, ...) have no owner that starts them,
// so without this a restart would show their lines at level 0 and lose what was bought.
static void LoadEveryPropertysLevels(Engine& engine) {
  for (PlayerProperty* property : engine.Assets().LoadAll<PlayerProperty>("Player")) property->Init(engine);
}

void RegisterProgressionTypes(Engine& engine) {
  engine.AssetTypes().Register<PlayerProperty>();
  engine.AssetTypes().Register<PropertyChild>();
  engine.AssetTypes().Register<BlackMarketPropertyChild>();
  engine.AssetTypes().Register<PlayerEvolution>();
  engine.ComponentTypes().Register<ContentFiller>();
  engine.ComponentTypes().Register<ShopFiller>();
  engine.ComponentTypes().Register<MinionsUpgradeBlocker>();
  engine.ComponentTypes().Register<DonateUpgrade>();
  engine.ComponentTypes().Register<BlackMarketContentFiller>();
  engine.ComponentTypes().Register<BlackMarketUpgradeBlocker>();
  engine.ComponentTypes().Register<EvolutionUpgrade>();
  engine.ComponentTypes().Register<LevelPlayerHandler>();

  GameRegistryHooks& hooks = engine.Service<GameRegistryHooks>();
  hooks.MakeExperienceSystem = [](Engine& run) -> OwnedDeclared<PlayerExperience> {
    return MakeOwned<PlayerExperience>(run);
  };
  hooks.InitExperienceSystem = [](Engine& run, GameRegistry& registry) {
    LoadEveryPropertysLevels(run);
    if (!registry.ExperienceSystem) return;
    registry.ExperienceSystem->LevelData = FindLevelUpgradeLine(run);
    registry.ExperienceSystem->Init();
  };
  hooks.InitShopFiller = [](GameObject& object) {
    if (auto* shop = object.GetComponent<ShopFiller>()) shop->Init();
  };
}

}  // namespace gloop
