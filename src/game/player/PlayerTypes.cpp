/*
 * Adds the player-side component types to the engine's registry and builds a small JSON snapshot
 * of the slime from its controller and its EntityHealth.
 */
#include "game/player/PlayerTypes.h"

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "game/health/EntityHealth.h"
#include "game/player/DeadScreen.h"
#include "game/player/EyeFlipScript.h"
#include "game/player/PlayerArmorEntityHealthModifier.h"
#include "game/player/PlayerInteractor.h"
#include "game/player/SlimeHealthController.h"
#include "game/player/SlimePlayerController.h"
#include "game/player/SlimeSoundController.h"
#include "game/player/Vendor.h"
#include "game/player/VignetteEffectPlayerHP.h"

namespace gloop {

void RegisterPlayerTypes(Engine& engine) {
  ComponentRegistry& types = engine.ComponentTypes();
  types.Register<SlimePlayerController>();
  types.Register<SlimeHealthController>();
  types.Register<PlayerArmorEntityHealthModifier>();
  types.Register<SlimeSoundController>();
  types.Register<EyeFlipScript>();
  types.Register<PlayerInteractor>();
  types.Register<Vendor>();
  types.Register<VignetteEffectPlayerHP>();
  types.Register<DeadScreen>();
}

Json DumpPlayerState(Engine& engine) {
  auto* slime = engine.GetScene().FindComponent<SlimePlayerController>(true);
  if (!slime) return nullptr;
  glm::vec3 p = slime->Position();
  // The pointer is null when the slime has no health controller or that controller's Init has not
  // run. Both health numbers are then reported as 0, while "alive" and "position" still hold real
  // values.
  EntityHealth* health = slime->GetEntityHealth();
  return {{"alive", slime->isAlive},
          {"health", health ? health->Health : 0.0f},
          {"maxHealth", health ? health->MaxHealth : 0.0f},
          {"position", {p.x, p.y, p.z}}};
}

}  // namespace gloop
