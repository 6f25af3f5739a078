// How a run starts as the game does: at the boot scene, whose steps end in the game scene.
#pragma once

#include <string>

namespace gloop {

class Engine;
class Scene;

// Where this run's designer data lives, for the steps that load scenes from it.
struct BootSettings {
  std::string dataRoot = "data";
};

// Reads the deployment settings ("<dataRoot>/deployment.json"), puts up the (hidden) advert overlay,
// which lives for the whole run, and loads the boot scene
// ("<dataRoot>/scenes/Boot.json", or the built-in one when the file is missing) at the end of this
// frame. The game's types must be registered and the data assets loaded already; the save data is
// left to the boot scene's save-data step.
void StartAtBootScene(Engine& engine, const std::string& dataRoot);

// The boot scene as shipped: one object "Boot" with the loading manager and its steps in the order
// the design attaches them.
void BuildDefaultBootScene(Engine& engine, Scene& scene);

}  // namespace gloop
