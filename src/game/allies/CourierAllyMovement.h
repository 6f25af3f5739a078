// A courier: rests hidden at the current room's courier point, appears once the slime carries loot and
// the cooldown is over, runs to the slime, takes its share of the cargo and runs home to vanish.
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/player/tentacles/IAllieMovement.h"

namespace gloop {

class AllieController;
class Animator;
class GameObject;
class NavMeshAgent;
class Renderer;

class CourierAllyMovement : public Component, public IAllieMovement {
  GLOOP_COMPONENT(CourierAllyMovement)
 public:
  // Seconds of cooldown per level of the current room.
  static constexpr int32_t MULTIPLIER_TO_REUSE_COURIER = 3;
  // The semicolon belongs to the key.
  static constexpr std::string_view STORE_KEY_TO_SAVE_NEXT_SPAWN_TIME = "CourierSpawnTime;";
  // Values of the animation parameter "State".
  static constexpr int kStateRunning = 0, kStateAppearing = 1, kStateLeaving = 2;
  // Seconds of the appear and leave animations before the body is shown or hidden.
  static constexpr float kAppearSeconds = 3.0f, kLeaveSeconds = 1.5f;
  // How near the slime the courier takes its share, and how near home counts as arrived.
  static constexpr float kPickUpDistance = 2.0f, kHomeDistance = 1.0f;

  void VisitFields(FieldVisitor& v) override;
  void Init(AllieController& parent) override;
  void Move() override;

  bool PathIsCreated() const { return _pathIsCreated; }
  bool Spawned() const { return _spawned; }
  bool ReadyToGo() const { return _readyToGo; }

  bool OnSpawnPoint = true;
  // Earliest local time of the next trip, in ticks (100 ns since year 1).
  int64_t SpawnTime = 0;
  Ref<Renderer> AllyMeshModel;

 private:
  void GoForCargo();
  void GoHome();
  void SetState(int state);
  void ShowBody(bool shown);
  GameObject* PlayerObject() const;

  Ref<Animator> _animator;
  Ref<AllieController> _parrent;
  Ref<NavMeshAgent> Agent;
  ObjectRef _player;
  bool _pathIsCreated = false;
  bool _spawned = false;
  bool _readyToGo = false;
  bool _warnedNoHome = false;
};

}  // namespace gloop
