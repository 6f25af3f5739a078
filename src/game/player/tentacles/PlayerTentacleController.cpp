/*
 * Owns the slime's tentacles and decides which enemy each free one goes for. Init must come first:
 * it stores the player whose upgrade values set the tentacle count, radius and damage, and
 * subscribes to their changes. A completed room build refills the list of enemies. While the
 * player lives, LocalUpdate filters that list by distance, sight and remaining cargo room, then
 * gives the nearest enemies to the tentacles whose tips are closest. The tentacles ask this
 * controller back for their settings, mouth and sounds.
 */
#include "game/player/tentacles/PlayerTentacleController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render_model/Animator.h"
#include "engine/render_model/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameRegistry.h"
#include "game/enemies/AIController.h"
#include "game/player/SlimePlayerController.h"
#include "game/player/tentacles/SlimeTentacleIK.h"
#include "game/player/tentacles/TentaclePrey.h"
#include "game/player/tentacles/states/ReleaseState.h"
#include "game/resources/Cargo.h"
#include "game/spawning/AISpawnerInZone.h"
#include "engine/Handle.h"
#include "game/world/RadiusSpriteController.h"
#include "game/world/RoomsController.h"

namespace gloop {

namespace {
// A damaged or hostile upgrade value must not fill the scene with tentacles.
constexpr int32_t kMaxTentacles = 64;

// The states in which prey counts as cargo on its way. Release and Retract are left out, so prey
// that was let go no longer takes up room.
bool Busy(TentacleStateEnum state) {
  return state == TentacleStateEnum::Reach || state == TentacleStateEnum::Grab || state == TentacleStateEnum::Pull;
}

RoomsController* FindRooms(Engine& engine, Scene& scene) {
  // The registry entry is tried first; the scene search covers an entry that is empty or of
  // another type.
  if (auto* rooms = dynamic_cast<RoomsController*>(GameManager::Registry(engine).roomController.Get())) return rooms;
  return scene.FindComponent<RoomsController>(true);
}
}  // namespace

void PlayerTentacleController::VisitFields(FieldVisitor& v) {
  v("tentacleTemplate", tentacleTemplate);
  v("spawnParrent", spawnParrent);
  v("mouth", mouth);
  v("radiusSpriteController", radiusSpriteController);
  v("followSpeed", followSpeed, AtLeast(0));
  v("grabRange", grabRange, AtLeast(0));
  v("obstaclesMask", obstaclesMask);
  v("killParticles", killParticles);
  v("attackRate", attackRate, AtLeast(0));
  v("dissolveSpeed", dissolveSpeed, AtLeast(0));
  // These are counts worked out for a dump, held in locals, so they are not offered as fields when
  // data is loaded.
  if (v.Dumping()) {
    int32_t count = int32_t(Tentacles().size()), free = GetFreeTentaclesCount(), enemies = int32_t(allEnemies.size());
    v("tentacles", count);
    v("freeTentacles", free);
    v("allEnemies", enemies);
  }
}

void PlayerTentacleController::OnDestroy() { Unsubscribe(); }

void PlayerTentacleController::Init(SlimePlayerController& player) {
  playerController = RefTo(&player);
  // Subscriptions report later changes only, so the present tentacle count is applied by hand
  // here, and the radius below.
  ChangeTentaclesCount();
  if (PlayerProperty* amount = player.PlayerData.TentaclesAmount.Get())
    _onTentaclesAmountChanged = amount->OnChanged.Subscribe([this] { ChangeTentaclesCount(); });
  if (PlayerProperty* radius = player.PlayerData.CatchRadius.Get())
    _onCatchRadiusChanged = radius->OnChanged.Subscribe([this] { ChangeRadius(); });
  ChangeRadius();
  if (RoomsController* rooms = FindRooms(engine(), scene()))
    _onBuildCompleted = rooms->OnBuildCompleted.Subscribe([this](Room&) { OnRoomChange(); });
}

// The subscribed callbacks capture this object, so they are dropped when it is destroyed; calling
// this again does no harm to handles already reset.
void PlayerTentacleController::Unsubscribe() {
  _onTentaclesAmountChanged.Reset();
  _onCatchRadiusChanged.Reset();
  _onBuildCompleted.Reset();
}

void PlayerTentacleController::LocalUpdate() {
  SlimePlayerController* player = Player();
  if (player && player->isAlive) PreySearch();
}

void PlayerTentacleController::OnRoomChange() {
  Log::Info("Debug on room change");
  // Cleared before the lookup, so enemies of the former room are dropped even when no rooms
  // controller is found.
  allEnemies.clear();
  RoomsController* rooms = FindRooms(engine(), scene());
  if (!rooms) return;
  // The entities are copied as they stand now; an enemy added to a zone afterwards is not in the
  // list until this runs again. Spawners of other types are skipped.
  for (const Ref<IEnemySpawner>& spawner : rooms->GetActiveSpawners())
    if (auto* zone = dynamic_cast<AISpawnerInZone*>(spawner.Get()))
      allEnemies.insert(allEnemies.end(), zone->GetEntities().begin(), zone->GetEntities().end());
}

void PlayerTentacleController::ReleaseNotPulling() {
  for (SlimeTentacleIK* tentacle : Tentacles()) {
    TentacleStateEnum state = tentacle->GetState();
    // Pulls go on to their end, and idle or retracting tentacles have nothing to let go. One
    // already in Release gets a fresh release state.
    if (state == TentacleStateEnum::Reach || state == TentacleStateEnum::Grab || state == TentacleStateEnum::Release)
      tentacle->SetState(MakeOwned<ReleaseState>());
  }
}

Transform* PlayerTentacleController::SpawnParrent() {
  GameObject* root = spawnParrent.Get(scene());
  return root ? &root->transform() : nullptr;
}

float PlayerTentacleController::GetCatchRadius() {
  SlimePlayerController* player = Player();
  // Without a player the radius is 0; the other upgrade getters likewise answer with zero.
  return player ? player->PlayerData.GetCatchRadius() : 0.0f;
}

float PlayerTentacleController::GetDamage() {
  SlimePlayerController* player = Player();
  return player ? player->PlayerData.GetDamage() : 0.0f;
}

int32_t PlayerTentacleController::GetCritChance() {
  SlimePlayerController* player = Player();
  return player ? player->PlayerData.GetCritChance() : 0;
}

int32_t PlayerTentacleController::GetGroupAttackCount() {
  SlimePlayerController* player = Player();
  return player ? player->PlayerData.GetGroupAttack() : 0;
}

int32_t PlayerTentacleController::GetFreeTentaclesCount() {
  int32_t free = 0;
  for (SlimeTentacleIK* tentacle : Tentacles())
    if (tentacle->GetState() == TentacleStateEnum::Idle) ++free;
  return free;
}

SlimeTentacleIK* PlayerTentacleController::GetGroupEmpoweredTentacle() { return groupEmpoweredTentacle.Get(); }

void PlayerTentacleController::SetGroupEmpoweredTentacle(SlimeTentacleIK* tentacle) {
  groupEmpoweredTentacle = tentacle ? RefTo(tentacle) : Ref<SlimeTentacleIK>();
}

void PlayerTentacleController::InvokeActiveTentacleChanged() {
  if (_onActiveTentacleChanged.SubscriberCount() > 0) _onActiveTentacleChanged.Raise();
}

Transform* PlayerTentacleController::GetMouthTransform() {
  GameObject* object = mouth.Get(scene());
  return object ? &object->transform() : nullptr;
}

void PlayerTentacleController::TryOpenMouth() {
  if (SlimePlayerController* player = Player())
    if (Animator* head = player->HeadAnimator()) head->SetBool("isMouthOpen", true);
}

void PlayerTentacleController::TryCloseMouth() {
  for (SlimeTentacleIK* tentacle : Tentacles()) {
    TentacleStateEnum state = tentacle->GetState();
    // One tentacle still reaching, grabbing, pulling or releasing keeps the mouth open, so the
    // last to finish is the one that closes it.
    if (state != TentacleStateEnum::Retract && state != TentacleStateEnum::Idle) return;
  }
  if (SlimePlayerController* player = Player())
    if (Animator* head = player->HeadAnimator()) head->SetBool("isMouthOpen", false);
}

void PlayerTentacleController::PlayKillParticles() {
  if (ParticleSystem* particles = killParticles.Get()) particles->Play();
}

SlimeSoundController* PlayerTentacleController::GetSoundController() {
  SlimePlayerController* player = Player();
  return player ? player->GetSoundController() : nullptr;
}

// Only ever adds tentacles: a change from 2 to 5 makes three, while a lower value removes none.
void PlayerTentacleController::ChangeTentaclesCount() {
  SlimePlayerController* player = Player();
  if (!player) return;
  int32_t wanted = player->PlayerData.GetAmountOfTentacles();
  if (wanted > kMaxTentacles) {
    Log::Warning("PlayerTentacleController: " + std::to_string(wanted) + " tentacles asked, keeping " +
                 std::to_string(kMaxTentacles));
    wanted = kMaxTentacles;
  }
  // The raw list is counted here, including references that no longer resolve, so a destroyed
  // tentacle is not replaced by this loop.
  while (int32_t(tentacles.size()) < wanted) {
    // AddTentacle can fail without adding anything; comparing sizes ends the loop, which would
    // otherwise never finish.
    size_t before = tentacles.size();
    AddTentacle();
    if (tentacles.size() == before) return;  // the template is missing; already reported
  }
}

void PlayerTentacleController::AddTentacle() {
  GameObject* parent = spawnParrent.Get(scene());
  GameObject* object = engine().Instantiate(tentacleTemplate, parent ? parent : &gameObject());
  SlimeTentacleIK* tentacle = object ? object->GetComponentInChildren<SlimeTentacleIK>(true) : nullptr;
  if (!tentacle) {
    Log::Warning("PlayerTentacleController: tentacle template '" + tentacleTemplate.path +
                 "' is missing or has no SlimeTentacleIK");
    if (object) scene().Destroy(*object);
    return;
  }
  tentacles.push_back(RefTo(tentacle));
  tentacle->SetTentacleController(RefTo<ITentacleController>(this));
}

void PlayerTentacleController::ChangeRadius() {
  // The ring shows the same radius that PreySearch tests against, so it must follow each change of
  // the upgrade.
  if (RadiusSpriteController* ring = radiusSpriteController.Get()) ring->SetRadius(GetCatchRadius());
}

// Skips tentacles that no longer exist, so callers can use the pointers without null checks. They
// are meant for immediate use; the references in `tentacles` are what is kept between frames.
std::vector<SlimeTentacleIK*> PlayerTentacleController::Tentacles() const {
  std::vector<SlimeTentacleIK*> alive;
  alive.reserve(tentacles.size());
  for (const Ref<SlimeTentacleIK>& ref : tentacles)
    if (SlimeTentacleIK* tentacle = ref.Get()) alive.push_back(tentacle);
  return alive;
}

bool PlayerTentacleController::InSight(const AIController& enemy, float catchRadius) {
  Transform* root = SpawnParrent();
  // Sight is measured from the tentacles' root to the enemy's body centre, whereas PreySearch
  // measures range between the player's and the enemy's positions, so the two distances can
  // differ.
  glm::vec3 from = root ? root->Position() : transform().Position();
  glm::vec3 gap = TargetBodyCenter(enemy) - from;
  float length = glm::length(gap);
  // The ray reaches one unit past the catch radius, so an obstacle just behind the enemy hides it too.
  glm::vec3 direction = length > 1e-5f ? gap / length : glm::vec3(0.0f);
  // An enemy counts as visible when the ray hits nothing in obstaclesMask.
  return !engine().Physics().Raycast(from, direction, catchRadius + 1.0f, obstaclesMask);
}

size_t PlayerTentacleController::NearestFreeTentacle(const AIController& enemy) const {
  glm::vec3 at = enemy.transform().Position();
  auto tipDistance = [&](SlimeTentacleIK* tentacle) {
    // A tentacle without a tip is measured from its own object instead.
    Transform* tip = tentacle->TentacleTip();
    return glm::distance(tip ? tip->Position() : tentacle->transform().Position(), at);
  };
  size_t best = 0;
  // Needs at least one free tentacle; PreySearch leaves its loop before calling this with an empty
  // list. On equal distances the lower index stays.
  float bestDistance = tipDistance(freeTentacles[0]);
  for (size_t i = 1; i < freeTentacles.size(); ++i) {
    float d = tipDistance(freeTentacles[i]);
    if (d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

// Works on the difference between enemiesInRange and validTargets, so PreySearch must have filled
// both. Enemies in the first but not the second get their panel switched on; those marked last
// time and not now get it switched off.
void PlayerTentacleController::UpdateTooHeavyMarks() {
  enemiesToFatThisFrame.clear();
  for (AIController* enemy : enemiesInRange)
    if (std::find(validTargets.begin(), validTargets.end(), enemy) == validTargets.end()) {
      enemiesToFatThisFrame.push_back(RefTo(enemy));
      enemy->ActivateEffectsPanel();
    }
  for (const Ref<AIController>& before : enemiesToFatLastFrame) {
    AIController* enemy = before.Get();
    // An enemy marked last time may have been destroyed since, which is why the marks are kept as
    // references and not as pointers.
    if (!enemy) continue;
    bool stillTooHeavy = std::any_of(enemiesToFatThisFrame.begin(), enemiesToFatThisFrame.end(),
                                     [&](const Ref<AIController>& now) { return now.Id() == before.Id(); });
    if (!stillTooHeavy) enemy->DisactivateEffectsPanel();
  }
  // This search's marks become the ones to compare with next time; swapping also lets both vectors
  // keep their storage.
  std::swap(enemiesToFatLastFrame, enemiesToFatThisFrame);
}

void PlayerTentacleController::PreySearch() {
  SlimePlayerController* player = Player();
  if (!player) return;
  std::vector<SlimeTentacleIK*> all = Tentacles();
  freeTentacles.clear();
  for (SlimeTentacleIK* tentacle : all)
    if (tentacle->GetState() == TentacleStateEnum::Idle) freeTentacles.push_back(tentacle);
  // Nothing to hand out: the ring and the too-heavy marks keep their last state.
  if (freeTentacles.empty()) return;

  // Weight already on its way to the mouth counts against the cargo room.
  double incoming = 0.0;
  for (SlimeTentacleIK* tentacle : all)
    if (Busy(tentacle->GetState()))
      if (AIController* prey = tentacle->Target()) incoming += prey->GetWeight();

  float radius = GetCatchRadius();
  glm::vec3 slimeAt = player->Position();
  enemiesInRange.clear();
  for (const Ref<AIController>& ref : allEnemies) {
    AIController* enemy = ref.Get();
    // Distance first: the ray cast is the expensive test.
    if (!enemy || glm::distance(enemy->transform().Position(), slimeAt) > radius) continue;
    // An enemy that already has a tentacle on it is out of the search, so it gets no too-heavy
    // mark while being caught.
    if (enemy->GetIsTargeted() || !enemy->gameObject().ActiveInHierarchy()) continue;
    if (InSight(*enemy, radius)) enemiesInRange.push_back(enemy);
  }

  Cargo& cargo = *GameManager::Registry(engine()).PlayerCargo;
  // Capacity() is used as the weight already aboard; the limit itself comes from the player's
  // cargo value.
  double load = cargo.Capacity();
  double cargoValue = player->PlayerData.GetCargoValue();
  // The limit is rounded down first. With a cargo value of 10.7, a load of 4 and 3 incoming, room
  // is 6: an enemy of weight 3 fits exactly, one of 3.5 does not.
  double room = std::floor(cargoValue) - load;
  validTargets.clear();
  for (AIController* enemy : enemiesInRange)
    if (enemy->GetWeight() + incoming <= room) validTargets.push_back(enemy);
  // Runs before any tentacle is handed out, so the marks reflect the room at the start of this
  // search and not what the loop below uses up.
  UpdateTooHeavyMarks();

  // Nearest first. Squared distances give the same order without a square root, and the stable
  // sort keeps equally distant enemies in list order.
  std::stable_sort(validTargets.begin(), validTargets.end(), [&](AIController* a, AIController* b) {
    glm::vec3 da = a->transform().Position() - slimeAt, db = b->transform().Position() - slimeAt;
    return glm::dot(da, da) < glm::dot(db, db);
  });

  if (RadiusSpriteController* ring = radiusSpriteController.Get()) {
    // Wider than Busy: a tentacle that is releasing or retracting also keeps the ring visible.
    bool anyBusy = std::any_of(all.begin(), all.end(),
                               [](SlimeTentacleIK* t) { return t->GetState() != TentacleStateEnum::Idle; });
    ring->SetVisible((!validTargets.empty() && load < std::floor(cargoValue)) || anyBusy);
  }

  for (AIController* enemy : validTargets) {
    if (freeTentacles.empty()) break;
    double weight = enemy->GetWeight();
    // Room is tested again because each catch uses some up. With a cargo value of 10, a load of 4
    // and two enemies of weight 4, both pass the first test, but after one is taken 10 - 4 - 4
    // leaves 2 and the other is skipped. The loop goes on, so a lighter enemy further away can
    // still be taken.
    if (enemy->GetIsTargeted() || cargoValue - load - incoming < weight) continue;
    size_t chosen = NearestFreeTentacle(*enemy);
    // The sum above was taken before this catch, so its weight is added by hand for the enemies
    // that follow.
    incoming += weight;
    freeTentacles[chosen]->SetTarget(*enemy);
    // Taken out of the free list so that the same tentacle is not given a second enemy in this
    // search.
    freeTentacles.erase(freeTentacles.begin() + std::ptrdiff_t(chosen));
  }
}

}  // namespace gloop
