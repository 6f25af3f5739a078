/*
 * Enters the spider animation and the prop in the engine's component registry, and the prop
 * library in its asset registry, because the engine keeps the two kinds apart.
 */
#include "game/player/procedural/ProceduralTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/player/procedural/ProceduralProp.h"
#include "game/player/procedural/ProceduralPropLibrary.h"
#include "game/player/procedural/SpiderProceduralAnimation.h"

namespace gloop {

void RegisterProceduralTypes(Engine& engine) {
  engine.ComponentTypes().Register<SpiderProceduralAnimation>();
  engine.ComponentTypes().Register<ProceduralProp>();
  engine.AssetTypes().Register<ProceduralPropLibrary>();
}

}  // namespace gloop
