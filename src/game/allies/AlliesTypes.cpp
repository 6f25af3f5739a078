/*
 * Enters the allies' six component classes in the component registry of the engine it is given, so
 * each engine needs its own call. AlliesHooks has no line here: it is a plain struct reached as a
 * service.
 */
#include "game/allies/AlliesTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/allies/AllieController.h"
#include "game/allies/AllyEntitiesController.h"
#include "game/allies/CourierAllyMovement.h"
#include "game/allies/GetProductsToStation.h"
#include "game/allies/NavigationAllieMove.h"
#include "game/allies/StationIsPlayerNear.h"

namespace gloop {

void RegisterAlliesTypes(Engine& engine) {
  ComponentRegistry& types = engine.ComponentTypes();
  types.Register<AllieController>();
  types.Register<AllyEntitiesController>();
  types.Register<CourierAllyMovement>();
  types.Register<NavigationAllieMove>();
  types.Register<GetProductsToStation>();
  types.Register<StationIsPlayerNear>();
}

}  // namespace gloop
