// Registers the camera's component types under their data names.
#pragma once

namespace gloop {

class Engine;

void RegisterCameraTypes(Engine& engine);

}  // namespace gloop
