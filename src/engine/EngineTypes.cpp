/*
 * Adds the engine's built-in component types to the registry the caller passes in: navigation and
 * physics types one by one here, then the audio, render model and UI groups through a helper each.
 */
#include "engine/EngineTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/render_model/RenderModelComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/navigation/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"

namespace gloop {

void RegisterEngineTypes(ComponentRegistry& r) {
  r.Register<NavMeshSurface>();
  r.Register<NavMeshObstacle>();
  r.Register<NavMeshAgent>();
  r.Register<SphereCollider>();
  r.Register<BoxCollider>();
  r.Register<CapsuleCollider>();
  r.Register<Rigidbody>();
  RegisterAudioComponents(r);
  RegisterRenderModelComponents(r);
  RegisterUiComponents(r);
}

}  // namespace gloop
