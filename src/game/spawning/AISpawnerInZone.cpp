/*
 * Runs a zone's enemy pool, paced by two stored values: the last spawn time and a live count.
 * Create works out the rectangle, the keys and the inactive pool, then SpawnLastSavedTimerEnemies
 * activates what the stored values call for. From then on Update checks the period:
 * UpdateSpawnState drops an expired time, and CheckSpawnState spawns and writes a new one. An
 * empty _timeKey means there is no first kind to take settings from, and it stops the timed work.
 */
#include "game/spawning/AISpawnerInZone.h"

#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/UnexpectedEnum.h"
#include "game/enemies/AIController.h"
#include "game/enemies/AIPatruleInZone.h"
#include "engine/Handle.h"
#include "game/enemies/EntityHealModefire_ZoneEntityModifier.h"
#include "game/enemies/IEnemyPanels.h"
#include "game/enemies/IEnemyTarget.h"
#include "game/enemies/states/WalkAIState.h"
#include "game/health/EntityHealth.h"
#include "game/persistence/SavedKeys.h"
#include "game/spawning/SpawnZoneUITimerHandler.h"

namespace gloop {
namespace {

// Converting a double outside the int32_t range is undefined in C++, so such values stop at the
// limits: 3e9 gives 2147483647, and NaN gives 0.
int32_t ClampToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return int32_t(value);
}

// A kind's count as the pool takes it: to the nearest whole number, halves to even; none below zero.
int32_t PoolCount(float countEnemies) {
  float rounded = std::nearbyint(countEnemies);
  // 2.5 gives 2 and 3.5 gives 4. The comparison is false for NaN, which therefore counts as 0.
  return rounded > 0.0f ? ClampToInt32(double(rounded)) : 0;
}

}  // namespace

void AISpawnerInZone::VisitFields(FieldVisitor& v) {
  v("EnemiesObjectsContent", EnemiesObjectsContent);
  v("EntityTemplates", EntityTemplates);
  v("SpawnPoints", SpawnPoints);
  v("_parrentCanvas", _parrentCanvas);
  v("canvasTimer", canvasTimer);
  v("_spawnZoneUITimerHandler", _spawnZoneUITimerHandler);
  v("IsForTutorial", IsForTutorial);
  v("meshSize", meshSize);
  if (v.Dumping()) {
    // Runtime values, for state dumps; never read back.
    v("SpawnSpeed", _spawnSpeed);
    v("CountEntitiesInCurrentZone", _countEntitiesInCurrentZone);
    v("_state", _state);
    int32_t active = CountActiveSelf();
    v("activeEnemies", active);
  }
}

void AISpawnerInZone::Start() { Create(); }

void AISpawnerInZone::Create() {
  if (_created) return;
  _created = true;

  glm::vec3 position = transform().Position();
  // The absolute scale keeps the low edge below the high one when the object is mirrored. At x = 5
  // with a mesh size of 10 and a scale of -2, the size is 20 and x runs from -5 to 15.
  glm::vec3 size = meshSize * glm::abs(transform().LossyScale());
  sidesCoords.x = {position.x - size.x / 2.0f, position.x + size.x / 2.0f};
  sidesCoords.z = {position.z - size.z / 2.0f, position.z + size.z / 2.0f};

  Component* slime = GameManager::Registry(engine()).SlimePlayerController.Get();
  Player = RefTo(dynamic_cast<IEnemyTarget*>(slime));
  _countEntitiesInCurrentZone = 0;
  // This sum sets only the size of the pool. The kind for each place is drawn by weight later, so
  // a kind's count is not its exact share.
  for (const EntityInSpawnerStruct& entry : EntityTemplates)
    if (entry.EntityTemplate) _countEntitiesInCurrentZone += PoolCount(entry.EntityTemplate->CountEnemies);

  const EnemySO* first = EntityTemplates.empty() ? nullptr : EntityTemplates.front().EntityTemplate.Get();
  if (!first) {
    Log::Warning("Zone spawner '" + gameObject().Path() + "' has no first enemy kind; it spawns nothing");
    _countEntitiesInCurrentZone = 0;
    return;
  }
  // The period, the expiring flag and both store keys come from the first kind alone, so
  // reordering EntityTemplates changes them, and a new Key loses touch with the values already
  // stored.
  _spawnSpeed = first->SpawnTime;
  _isExpiring = first->ExpiringAll;
  _timeKey = "lastClaimedTime" + first->Key;
  _countKey = "lastSavedCountEnemies" + first->Key;

  // The keys are set by now, so an empty _timeKey does not mark this case; Update has to test
  // TutorialDone itself.
  if (TutorialDone()) return;
  // Creating the pool.
  GameObject* content = EnemiesObjectsContent.Get(scene());
  GameObject* canvas = _parrentCanvas.Get(scene());
  Ref<IEnemyPanelsHandler> panels = canvas ? RefTo(canvas->GetComponentInChildren<IEnemyPanelsHandler>(true)) : Ref<IEnemyPanelsHandler>();
  Ref<IEnemyPanelsEffectHandler> effects =
      canvas ? RefTo(canvas->GetComponentInChildren<IEnemyPanelsEffectHandler>(true)) : Ref<IEnemyPanelsEffectHandler>();
  Ref<IEnemySpawner> self = RefTo<IEnemySpawner>(this);
  for (int32_t n = 0; n < _countEntitiesInCurrentZone; ++n) {
    EnemySO* kind = EntityTemplates[size_t(GetRandomValue())].EntityTemplate.Get();
    // Drawn before the null check, so a place whose kind is missing uses up the same random draws
    // as a filled one.
    glm::vec3 point = RandomPoint();
    if (!kind) continue;
    GameObject* enemy = engine().Instantiate(kind->EnemyTemplate, content);
    AIController* ai = enemy ? enemy->GetComponent<AIController>() : nullptr;
    if (!ai) {
      Log::Warning("Zone spawner '" + gameObject().Path() + "': the template of kind '" + kind->Key +
                   "' gives no enemy with an AIController");
      if (enemy) scene().Destroy(*enemy);
      continue;
    }
    enemy->transform().SetPosition(point);
    enemy->transform().SetRotation(transform().Rotation());
    ai->Transactions = kind->Transactions;
    if (auto* modifier = enemy->GetComponent<EntityHealModefire_ZoneEntityModifier>()) modifier->ZoneSpawner = self;
    ai->spawner = self;
    ai->PanelPoolHandler = panels;
    ai->PanelsEffectUIPool = effects;
    if (enemy->GetComponent<AIPatruleInZone>()) ai->player = Player;
    ai->Init(*kind);
    // Joins the pool switched off, because Spawn picks from enemies that are not active.
    enemy->SetActive(false);
    Entities.push_back(RefTo(ai));
  }
  SpawnLastSavedTimerEnemies(false);
}

bool AISpawnerInZone::TutorialDone() const { return IsForTutorial && engine().Store().HasKey(SavedKeys::TutorialKill); }

// Returns the first index whose running weight reaches the random share of the total. With weights
// 1 and 3, a draw of 0.5 gives a threshold of 2; the first sum, 1, falls short, so index 1 is
// chosen, while a draw of 0.25 stays on index 0. The size test in the loop keeps the index within
// the list. An empty list also gives 0, so callers must make sure there is an entry before
// indexing.
int AISpawnerInZone::GetRandomValue() {
  int64_t total = 0;
  for (const EntityInSpawnerStruct& entry : EntityTemplates) total += entry.Weight;
  float r = engine().GetRandom().Value();
  size_t index = 0;
  int64_t running = EntityTemplates.empty() ? 0 : EntityTemplates[0].Weight;
  while (r * float(total) > float(running) && index + 1 < EntityTemplates.size()) {
    ++index;
    running += EntityTemplates[index].Weight;
  }
  return int(index);
}

glm::vec3 AISpawnerInZone::RandomPoint() {
  Random& random = engine().GetRandom();
  float x = random.Range(sidesCoords.x.first, sidesCoords.x.second);
  float z = random.Range(sidesCoords.z.first, sidesCoords.z.second);
  return {x, transform().Position().y, z};
}

// Looks at each enemy's own flag, not at its parents, so the count still holds in SetState after
// the spawner's object has been switched off.
int32_t AISpawnerInZone::CountActiveSelf() const {
  int32_t count = 0;
  for (const Ref<AIController>& ref : Entities)
    if (AIController* ai = ref.Get())
      if (ai->gameObject().ActiveSelf()) ++count;
  return count;
}

std::vector<AIController*> AISpawnerInZone::GetActiveEntities() const {
  std::vector<AIController*> out;
  for (const Ref<AIController>& ref : Entities)
    if (AIController* ai = ref.Get())
      if (ai->gameObject().ActiveInHierarchy()) out.push_back(ai);
  return out;
}

void AISpawnerInZone::Spawn() {
  AIController* chosen = nullptr;
  for (const Ref<AIController>& ref : Entities)
    if (AIController* ai = ref.Get())
      if (!ai->gameObject().ActiveInHierarchy()) {
        chosen = ai;
        break;
      }
  if (chosen) {
    GameObject& enemy = chosen->gameObject();
    enemy.SetParent(EnemiesObjectsContent.Get(scene()), true);
    enemy.transform().SetPosition(RandomPoint());
    enemy.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A pooled enemy may have been eaten earlier, so its health is raised before it comes back
    // into play.
    if (EntityHealth* health = chosen->Health()) health->processIncreaseToHealth(health->getMaxHealth());
    enemy.SetActive(true);
    chosen->SetState(MakeOwned<WalkAIState>(false));
    chosen->SetTargeted(false);
  }
  // Recounts the pool instead of adding one, which replaces whatever number was stored before.
  engine().Store().SetInt(_countKey, CountActiveSelf());
}

std::optional<DateTime> AISpawnerInZone::StoredSpawnTime() {
  KeyValueStore& store = engine().Store();
  if (!store.HasKey(_timeKey)) return std::nullopt;
  std::string text = store.GetString(_timeKey);
  // The flag forces the first parse even if the stored text happens to equal the initial
  // _lastTimeText. A text that fails to parse is remembered too, which keeps the warning from
  // repeating every frame.
  if (!_timeTextRead || text != _lastTimeText) {
    _timeTextRead = true;
    _lastTimeText = std::move(text);
    _lastTime = DateTime::ParseRoundTrip(_lastTimeText);
    if (!_lastTime)
      Log::Warning("Zone spawner '" + gameObject().Path() + "': the stored spawn time " + KeyForLog(_timeKey) +
                   " cannot be read; it counts as absent");
  }
  return _lastTime;
}

void AISpawnerInZone::SpawnLastSavedTimerEnemies(bool usual) {
  if (_timeKey.empty()) return;
  KeyValueStore& store = engine().Store();
  std::optional<DateTime> last = StoredSpawnTime();
  if (!last) {
    for (int32_t n = 0; n < _countEntitiesInCurrentZone; ++n) Spawn();
    return;
  }
  double elapsed = (engine().Time().UtcNow() - *last).TotalSeconds();
  // Only whole periods count: 150 seconds at a period of 60 give 2. A period of 0 makes the
  // quotient infinite after any positive time, and the clamp turns that into the largest int32_t.
  int32_t regenerated = ClampToInt32(std::floor(elapsed / double(_spawnSpeed)));
  // With 3 stored and 2 regenerated this is 5, or 2 when `usual` is true. The sum is made in 64
  // bits so it cannot overflow before the limits below are applied; a result of zero or less
  // spawns nothing.
  int64_t n = usual ? int64_t(regenerated) : int64_t(store.GetInt(_countKey)) + regenerated;
  if (n > _countEntitiesInCurrentZone) n = _countEntitiesInCurrentZone;
  if (n < -2147483648LL) n = -2147483648LL;
  store.SetInt(_countKey, int32_t(n));
  for (int64_t k = 0; k < n; ++k) {
    Spawn();
    store.SetInt(_countKey, store.GetInt(_countKey) - 1);
  }
}

void AISpawnerInZone::Update() {
  if (_timeKey.empty() || TutorialDone()) return;
  UpdateSpawnState();
}

void AISpawnerInZone::UpdateSpawnState() {
  // Stays true when no time is stored or the stored one cannot be read, so a spawn check follows
  // at once.
  canSpawn = true;
  if (std::optional<DateTime> last = StoredSpawnTime()) {
    double elapsed = (engine().Time().UtcNow() - *last).TotalSeconds();
    if (elapsed >= double(_spawnSpeed))
      engine().Store().DeleteKey(_timeKey);
    else
      canSpawn = false;
  }
  CheckSpawnState();
}

void AISpawnerInZone::CheckSpawnState() {
  if (!canSpawn) return;
  // An expiring zone refills only when no enemy is left, yet the time below is written either way.
  // A zone that is not empty at the check is therefore looked at again a full period later.
  if (_isExpiring) {
    if (CountActiveSelf() == 0) {
      ResetTimerDisplay();
      // Each call activates at most one enemy, so it takes one call per pool member to bring them
      // all back.
      for (size_t n = 0; n < Entities.size(); ++n) Spawn();
    }
  } else {
    Spawn();
  }
  // The new period counts from now, not from the old deadline, so a long gap between checks leads
  // to one step here and not several.
  engine().Store().SetString(_timeKey, engine().Time().UtcNow().ToRoundTripString());
  canSpawn = false;
}

// The timer object is active during UpdateTimer and hidden again before SetDefaultState. Either
// reference may be missing; the other still gets its calls.
void AISpawnerInZone::ResetTimerDisplay() {
  GameObject* timer = canvasTimer.Get(scene());
  SpawnZoneUITimerHandler* text = _spawnZoneUITimerHandler.Get();
  if (timer) timer->SetActive(true);
  if (text) text->UpdateTimer(_spawnSpeed);
  if (timer) timer->SetActive(false);
  if (text) text->SetDefaultState();
}

void AISpawnerInZone::DeleteFromList(AIController& enemy) {
  enemy.gameObject().SetActive(false);
  // Without a key there is no stored count to lower, but the enemy has already been switched off.
  if (_countKey.empty()) return;
  KeyValueStore& store = engine().Store();
  store.SetInt(_countKey, store.GetInt(_countKey) - 1);
}

void AISpawnerInZone::SetState(ObjectState state) {
  Create();
  switch (state) {
    case ObjectState::Loaded:
      _state = state;
      _canSpawnEnemies = true;
      gameObject().SetActive(true);
      break;
    case ObjectState::Freezed:
      _state = state;
      _canSpawnEnemies = true;
      gameObject().SetActive(true);
      // Unloading stored the live count and switched the enemies off, so after it this brings back
      // that many plus those regenerated since, up to the pool size.
      SpawnLastSavedTimerEnemies(false);
      break;
    case ObjectState::Unloaded:
      _state = state;
      gameObject().SetActive(false);
      // Must come before the loop below; once the enemies are switched off the count would be 0
      // and the survivors would be lost from the store.
      if (!_countKey.empty()) engine().Store().SetInt(_countKey, CountActiveSelf());
      for (const Ref<AIController>& ref : Entities)
        if (AIController* ai = ref.Get()) ai->gameObject().SetActive(false);
      break;
    default:
      LogUnexpectedEnum(int32_t(state));
      break;
  }
}

}  // namespace gloop
