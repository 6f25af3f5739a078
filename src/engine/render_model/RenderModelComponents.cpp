/*
 * Hands six component types to the given registry by template argument; adding another takes its
 * header and one more Register call in the function below.
 */
#include "engine/render_model/RenderModelComponents.h"

#include "engine/TypeRegistry.h"
#include "engine/render_model/Animator.h"
#include "engine/render_model/Camera.h"
#include "engine/render_model/Look.h"
#include "engine/render_model/ParticleSystem.h"
#include "engine/render_model/Renderer.h"
#include "engine/render_model/Vignette.h"

namespace gloop {

void RegisterRenderModelComponents(ComponentRegistry& registry) {
  registry.Register<Animator>();
  registry.Register<Camera>();
  registry.Register<Look>();
  registry.Register<ParticleSystem>();
  registry.Register<Renderer>();
  registry.Register<Vignette>();
}

}  // namespace gloop
