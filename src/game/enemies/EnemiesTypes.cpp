/*
 * Adds the enemy classes to the engine's type registries. Behaviours that sit on scene objects go
 * through ComponentTypes(), while EnemySO, an asset, goes through AssetTypes(). Both are reached
 * through the engine passed in.
 */
#include "game/enemies/EnemiesTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/enemies/AIController.h"
#include "game/enemies/AIFlyingPatrule.h"
#include "game/enemies/AIPatruleInZone.h"
#include "game/enemies/AIReactions.h"
#include "game/enemies/AIResourcesController.h"
#include "game/enemies/AISpiralController.h"
#include "game/enemies/EnemySO.h"
#include "game/enemies/EntityHealModefire_ZoneEntityModifier.h"

namespace gloop {

void RegisterEnemiesTypes(Engine& engine) {
  ComponentRegistry& components = engine.ComponentTypes();
  // The AI states have no entry here: they are plain objects built in code with MakeOwned, not
  // components.
  components.Register<AIController>();
  components.Register<AIPatruleInZone>();
  components.Register<AIFlyingPatrule>();
  components.Register<ChasePlayerAIReaction>();
  components.Register<RunAIMovementReaction>();
  components.Register<FreezeAIMovement>();
  components.Register<IgnoringAIMovement>();
  components.Register<AISpiralController>();
  components.Register<EntityHealModefire_ZoneEntityModifier>();
  components.Register<AIResourcesController>();
  engine.AssetTypes().Register<EnemySO>();
}

}  // namespace gloop
