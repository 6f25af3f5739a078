#include "game/progression/ProgressionTypes.h"

#include "engine/Engine.h"
#include "game/progression/BlackMarketPropertyChild.h"
#include "game/progression/PlayerEvolution.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/PropertyChild.h"

namespace gloop {

void RegisterProgressionTypes(Engine& engine) {
  engine.AssetTypes().Register<PlayerProperty>();
  engine.AssetTypes().Register<PropertyChild>();
  engine.AssetTypes().Register<BlackMarketPropertyChild>();
  engine.AssetTypes().Register<PlayerEvolution>();
}

}  // namespace gloop
