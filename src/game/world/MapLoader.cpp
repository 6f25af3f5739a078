/*
 * Runs one routine at scene start: build the map, wait, then restore the slime. A missing
 * controller or registrator skips only its own step. The registrator also restores the slime in
 * its own Awake, so the call here repeats that once the build has been requested and the delay has
 * passed.
 */
#include "game/world/MapLoader.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/world/PlayerSlimeRegistrator.h"
#include "game/world/RoomsController.h"

namespace gloop {

namespace {
// Long enough for every room's followers to have settled after the full build.
constexpr double kRestoreDelay = 1.0;

RoomsController* FindController(Engine& engine, Scene& scene) {
  if (auto* controller = dynamic_cast<RoomsController*>(GameManager::Registry(engine).roomController.Get())) return controller;
  return scene.FindComponent<RoomsController>(true);
}
}  // namespace

void MapLoader::Start() { StartRoutine(Load()); }

Routine MapLoader::Load() {
  if (RoomsController* controller = FindController(engine(), scene())) controller->BuildFullMap();
  co_await WaitForSeconds(kRestoreDelay);
  if (auto* registrator = scene().FindComponent<PlayerSlimeRegistrator>(true)) registrator->LoadLastPosition();
}

}  // namespace gloop
