// Keeps one rectangular zone of a room populated from a pool of enemies made once at scene start:
// all of them on the first run, then one per spawn period (or, for an expiring zone, all again once
// every one was eaten). The last spawn time and the live count are stored, so enemies regenerate
// while the player is away and while the room is unloaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Fields.h"
#include "game/enemies/IEnemySpawner.h"
#include "game/spawning/EntityInSpawnerStruct.h"
#include "game/world/ObjectState.h"

namespace gloop {

class AIController;
class IEnemyTarget;
class SpawnZoneUITimerHandler;

class AISpawnerInZone : public Component, public IEnemySpawner, public IAsyncStates {
  GLOOP_COMPONENT(AISpawnerInZone)
 public:
  void VisitFields(FieldVisitor& v) override;
  // Scene start: the rectangle, the pool and the first restore.
  void Start() override;
  // The per-frame period check.
  void Update() override;

  // IEnemySpawner and IAsyncStates.
  bool CanSpawn() const override { return _canSpawnEnemies; }
  void SetCanSpawn(bool canSpawn) override { _canSpawnEnemies = canSpawn; }
  Sides GetSidesInfo() const override { return sidesCoords; }
  void DeleteFromList(AIController& enemy) override;
  void SetState(ObjectState state) override;
  ObjectState GetState() const override { return _state; }

  // Activates the first pooled enemy not in play at a random point of the zone, then stores the live
  // count (also when none was free).
  void Spawn();
  // Brings back what regenerated since the stored spawn time; with `usual` false on top of the stored
  // live count. With no stored time the whole pool is spawned.
  void SpawnLastSavedTimerEnemies(bool usual);
  void UpdateSpawnState();

  // The pool, in creation order.
  const std::vector<Ref<AIController>>& GetEntities() const { return Entities; }
  // The pool's enemies active in the scene, in pool order.
  std::vector<AIController*> GetActiveEntities() const;
  int32_t CountEntitiesInCurrentZone() const { return _countEntitiesInCurrentZone; }
  float SpawnSpeed() const { return _spawnSpeed; }
  bool IsExpiring() const { return _isExpiring; }
  // The two stored keys: "lastClaimedTime" and "lastSavedCountEnemies" followed by the first kind's Key.
  const std::string& TimeKey() const { return _timeKey; }
  const std::string& CountKey() const { return _countKey; }

  // Authored.
  ObjectRef EnemiesObjectsContent;
  std::vector<EntityInSpawnerStruct> EntityTemplates;
  std::vector<SpawnPoint> SpawnPoints;
  // Carries the enemy panel pools handed to the enemies.
  ObjectRef _parrentCanvas;
  ObjectRef canvasTimer;
  Ref<SpawnZoneUITimerHandler> _spawnZoneUITimerHandler;
  bool IsForTutorial = false;
  // Size of the zone's floor mesh in its own space; the rectangle is this times the object's scale,
  // centred on the spawner's position.
  glm::vec3 meshSize{10.0f, 0.0f, 10.0f};

 private:
  // Scene start, or the first load state when that comes first: the pool must exist before a room
  // state can restore from it.
  void Create();
  bool TutorialDone() const;
  // Kind index by weight.
  int GetRandomValue();
  glm::vec3 RandomPoint();
  int32_t CountActiveSelf() const;
  // The stored spawn time; none when absent or unreadable (with one warning per bad text).
  std::optional<DateTime> StoredSpawnTime();
  void CheckSpawnState();
  void ResetTimerDisplay();

  Ref<IEnemyTarget> Player;
  std::vector<Ref<AIController>> Entities;
  Sides sidesCoords;
  float _spawnSpeed = 2.0f;
  bool _isExpiring = false;
  bool _canSpawnEnemies = false;
  bool canSpawn = false;
  bool _created = false;
  int32_t _countEntitiesInCurrentZone = 0;
  ObjectState _state = ObjectState::Loaded;
  std::string _timeKey, _countKey;
  // The last stored text read and what it gave, so the every-frame check parses only new texts.
  std::string _lastTimeText;
  std::optional<DateTime> _lastTime;
  bool _timeTextRead = false;
};

}  // namespace gloop
