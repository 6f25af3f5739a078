// Places a room's fixed flying enemies once at scene start, each on its own spawn point and route
// with two panels of its own, and shows or hides them as the room loads and unloads. Never respawns.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/enemies/IEnemySpawner.h"
#include "game/spawning/FlyingEnemy.h"
#include "game/world/ObjectState.h"

namespace gloop {

class AIController;

class AISpawnerInRoom : public Component, public IEnemySpawner, public IAsyncStates {
  GLOOP_COMPONENT(AISpawnerInRoom)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;

  // Always true: its enemies leave Idle at once.
  bool CanSpawn() const override { return _canSpawn; }
  void SetCanSpawn(bool canSpawn) override { _canSpawn = canSpawn; }
  // Room enemies fly their routes and have no rectangle: an error in the log and an empty one.
  Sides GetSidesInfo() const override;
  void DeleteFromList(AIController& enemy) override;
  void SetState(ObjectState state) override;
  ObjectState GetState() const override { return _state; }

  // In Entities order; an eaten enemy that removed itself resolves to null.
  const std::vector<Ref<AIController>>& GetSpawnedEntities() const { return SpawnedEntities; }

  // Authored: the panel with the health bar and yield pictures, the panel with the yield numbers,
  // the canvas they go under, and the enemies.
  TemplateRef EnemyInfoPanelHealthBarImages;
  TemplateRef EnemyInfoPanelTexts;
  ObjectRef _parrentCanvas;
  std::vector<FlyingEnemy> Entities;

 private:
  // Scene start, or the first load state when that comes first.
  void Create();

  std::vector<Ref<AIController>> SpawnedEntities;
  ObjectState _state = ObjectState::Loaded;
  bool _canSpawn = true;
  bool _created = false;
};

}  // namespace gloop
