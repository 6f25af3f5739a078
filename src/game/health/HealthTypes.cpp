/*
 * Adds the health component, its event component and the remove-on-death modifier to the engine's
 * component type registry, one Register call for each type.
 */
#include "game/health/HealthTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/health/EntityHealth.h"
#include "game/health/EntityHealthEventSystem.h"
#include "game/health/EntityHealthModifier_OnDieForLoot.h"

namespace gloop {

void RegisterHealthTypes(Engine& engine) {
  engine.ComponentTypes().Register<EntityHealth>();
  engine.ComponentTypes().Register<EntityHealthEventSystem>();
  engine.ComponentTypes().Register<EntityHealthModifier_OnDieForLoot>();
}

}  // namespace gloop
