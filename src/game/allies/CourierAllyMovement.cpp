/*
 * Runs a courier's trip as a small state machine that Move advances step by step. _spawned and
 * _readyToGo cover the appearance, _pathIsCreated marks that the pick-up is done and the way leads
 * home, and arrival resets all three, the first two after a delay. Init has to run before Move, as
 * it fetches the agent and the player and reads SpawnTime from the key-value store, where GoHome
 * writes it back.
 */
#include "game/allies/CourierAllyMovement.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/navigation/NavComponents.h"
#include "engine/render_model/Animator.h"
#include "engine/render_model/Renderer.h"
#include "game/allies/AllieController.h"
#include "game/allies/AllyWorld.h"
#include "game/core/GameManager.h"
#include "game/player/SlimePlayerController.h"
#include "game/resources/Cargo.h"
#include "engine/Handle.h"
#include "game/world/Room.h"

namespace gloop {
namespace {

// The whole text must be one number: "12" gives 12, while "12x", " 12" and an empty text are
// refused and leave out untouched.
bool ParseTicks(const std::string& text, int64_t& out) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  out = value;
  return true;
}

// The courier's carrying capacity: the slime's courier cargo statistic, truncated toward zero.
int32_t CourierCapacity(Engine& engine) {
  SlimePlayerController* slime = AllyWorld::Slime(engine);
  if (!slime || !slime->PlayerData.MinionCargo) return 0;
  float value = slime->PlayerData.MinionCargo->GetPropertyValue(false);
  if (!std::isfinite(value) || value <= 0.0f) return 0;
  // float(INT32_MAX) rounds up to 2147483648, so the test has to be >=: that value would overflow
  // the cast. The next smaller float, 2147483520, still fits and is converted.
  if (value >= float(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(value);
}

}  // namespace

void CourierAllyMovement::VisitFields(FieldVisitor& v) {
  v("_animator", _animator);
  v("AllyMeshModel", AllyMeshModel);
}

void CourierAllyMovement::Init(AllieController& parent) {
  _parrent = RefTo(&parent);
  _player = GameManager::Registry(engine()).PlayerReference;
  Agent = RefTo(gameObject().GetComponent<NavMeshAgent>());
  KeyValueStore& store = engine().Store();
  // On the first start the key is created with zero, which lies before any present time, so the
  // first trip does not wait.
  if (!store.HasKey(STORE_KEY_TO_SAVE_NEXT_SPAWN_TIME)) {
    SpawnTime = 0;
    store.SetString(STORE_KEY_TO_SAVE_NEXT_SPAWN_TIME, "0");
    return;
  }
  std::string stored = store.GetString(STORE_KEY_TO_SAVE_NEXT_SPAWN_TIME);
  if (!ParseTicks(stored, SpawnTime)) {
    // No cooldown then; the next step home stores a good value again.
    SpawnTime = 0;
    Log::Warning("Courier spawn time " + KeyForLog(stored) + " under " + KeyForLog(STORE_KEY_TO_SAVE_NEXT_SPAWN_TIME) +
                 " is not a number; the courier may go at once");
  }
}

void CourierAllyMovement::Move() {
  Cargo& cargo = AllyWorld::PlayerCargo(engine());
  int64_t now = engine().Time().Now().Ticks();
  // The cooldown is tested on every step, which works because SpawnTime is moved only by GoHome
  // and stays put during the run to the slime.
  if (cargo.Capacity() > 0 && !_pathIsCreated && SpawnTime < now) GoForCargo();
  // Tested anew after GoForCargo, so the step that takes the cargo also sets the course home. A
  // cargo emptied by someone else turns the courier back in the middle of its run.
  if (_pathIsCreated || cargo.Capacity() <= 0) GoHome();
}

void CourierAllyMovement::GoForCargo() {
  if (_readyToGo) {
    if (!_animator || _animator->GetInteger("State") != kStateRunning) SetState(kStateRunning);
    GameObject* slime = PlayerObject();
    // Without a slime there is no one to run to; a courier must never take loot from afar.
    if (!slime) return;
    glm::vec3 player = slime->transform().Position();
    if (NavMeshAgent* agent = Agent.Get()) agent->SetDestination(player);
    if (glm::distance(transform().Position(), player) <= kPickUpDistance) {
      Cargo& cargo = AllyWorld::PlayerCargo(engine());
      // The slime may have emptied its cargo at the station meanwhile: then there is nothing to fetch.
      if (cargo.Capacity() > 0) {
        cargo.UnloadFromCourier(CourierCapacity(engine()));
        // Marks the pick-up as done even when the courier's capacity is 0 and nothing was taken;
        // otherwise it would stay at the slime's side.
        _pathIsCreated = true;
      }
    }
    OnSpawnPoint = false;
  } else if (!_spawned) {
    SetState(kStateAppearing);
    Invoke(kAppearSeconds, [this] {
      ShowBody(true);
      _readyToGo = true;
    });
    // Set at once, while _readyToGo follows three seconds later. In between GoForCargo does
    // nothing, so the appearance is not scheduled a second time.
    _spawned = true;
  }
}

void CourierAllyMovement::GoHome() {
  Room* room = AllyWorld::CurrentRoom(engine());
  GameObject* home = room ? room->CourierSpawnPoint() : nullptr;
  if (!home) {
    // Move comes here on every step home, so the flag keeps the log to one line per courier.
    if (!_warnedNoHome) Log::Warning("Courier " + gameObject().Path() + " has no courier point in the current room");
    _warnedNoHome = true;
  } else {
    glm::vec3 target = home->transform().Position();
    if (NavMeshAgent* agent = Agent.Get()) agent->SetDestination(target);
    if (glm::distance(transform().Position(), target) <= kHomeDistance) {
      _pathIsCreated = false;
      OnSpawnPoint = true;
      SetState(kStateLeaving);
      // The body stays visible while the leave animation plays. Clearing both flags afterwards
      // makes the next trip begin with the appearance again.
      Invoke(kLeaveSeconds, [this] {
        ShowBody(false);
        _spawned = false;
        _readyToGo = false;
      });
    }
  }
  // Pushed forward on every step home, so the cooldown counts from the last one.
  int64_t level = room ? room->GetRoomLevel() : 0;
  // Worked out in 64 bits, since level is int64_t. Level 2 gives 2 * 3 = 6 seconds, or 60,000,000
  // ticks from now; without a room the level is 0 and the time is simply now.
  SpawnTime = engine().Time().Now().AddTicks(level * MULTIPLIER_TO_REUSE_COURIER * DateTime::TicksPerSecond).Ticks();
  engine().Store().SetString(STORE_KEY_TO_SAVE_NEXT_SPAWN_TIME, std::to_string(SpawnTime));
}

void CourierAllyMovement::SetState(int state) {
  if (Animator* animator = _animator.Get()) animator->SetInteger("State", state);
}

void CourierAllyMovement::ShowBody(bool shown) {
  if (Renderer* body = AllyMeshModel.Get()) body->SetEnabled(shown);
}

// The reference copied at Init is tried first; if it finds no object, the registry and then the
// slime's controller are asked again.
GameObject* CourierAllyMovement::PlayerObject() const {
  GameObject* player = _player.Get(scene());
  return player ? player : AllyWorld::SlimeObject(engine());
}

}  // namespace gloop
