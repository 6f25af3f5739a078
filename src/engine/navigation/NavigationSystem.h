// The scene's walkable area and its agents: built from NavFloor and NavMeshObstacle components,
// stepped once a frame, with agent positions copied into their objects' transforms.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/navigation/NavBuildDef.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavWorld.h"

namespace gloop {

class NavMeshSurface;
class NavMeshAgent;
class NavMeshObstacle;
class Scene;

class NavigationSystem {
 public:
  explicit NavigationSystem(Scene& scene) : _scene(scene), _world(_grid) {}

  // Cell size and agent radius of the next build.
  NavBuildDef& Settings() { return _settings; }
  // Rebuilds at the next update (floors or obstacles came or went).
  void MarkDirty() { _dirty = true; }
  void Update(float dt);
  const NavGrid& Grid() const { return _grid; }
  NavWorld& World() { return _world; }

 private:
  friend class NavMeshSurface;
  friend class NavMeshObstacle;
  friend class NavMeshAgent;
  void Rebuild();
  void Add(std::vector<ComponentId>& list, ComponentId id);
  void Remove(std::vector<ComponentId>& list, ComponentId id);

  Scene& _scene;
  NavBuildDef _settings;
  NavGrid _grid;
  NavWorld _world;
  bool _dirty = false;
  std::vector<ComponentId> _floors, _obstacles, _agents;
};

}  // namespace gloop
