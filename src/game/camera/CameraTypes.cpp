/*
 * Adds the camera's component types to the engine's registry in one call; a new camera component
 * that should be registered with them needs its own line here.
 */
#include "game/camera/CameraTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/camera/CameraCommand.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CameraTarget.h"
#include "game/camera/VirtualCamera.h"

namespace gloop {

void RegisterCameraTypes(Engine& engine) {
  ComponentRegistry& types = engine.ComponentTypes();
  types.Register<VirtualCamera>();
  types.Register<CameraTarget>();
  types.Register<CameraFollow>();
  types.Register<CameraShake>();
  types.Register<CameraCommand>();
}

}  // namespace gloop
