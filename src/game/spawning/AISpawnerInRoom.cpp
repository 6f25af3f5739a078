/*
 * Builds a room's enemies from its entries once, then only switches them on and off. Create makes
 * each enemy, connects it to its spawner, player, route and panels, and then initialises it. Start
 * and SetState both call Create, and _created lets whichever comes first do the work.
 */
#include "game/spawning/AISpawnerInRoom.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/UnexpectedEnum.h"
#include "game/enemies/AIController.h"
#include "game/enemies/AIFlyingPatrule.h"
#include "engine/Handle.h"
#include "game/enemies/IEnemyPanels.h"
#include "game/enemies/IEnemyTarget.h"

namespace gloop {

void AISpawnerInRoom::VisitFields(FieldVisitor& v) {
  v("EnemyInfoPanelHealthBarImages", EnemyInfoPanelHealthBarImages);
  v("EnemyInfoPanelTexts", EnemyInfoPanelTexts);
  v("_parrentCanvas", _parrentCanvas);
  v("Entities", Entities);
  if (v.Dumping()) v("_state", _state);
}

void AISpawnerInRoom::Start() { Create(); }

void AISpawnerInRoom::Create() {
  if (_created) return;
  _created = true;
  Component* slime = GameManager::Registry(engine()).SlimePlayerController.Get();
  // The cast gives null both when there is no player component and when it is not an IEnemyTarget.
  Ref<IEnemyTarget> player = RefTo(dynamic_cast<IEnemyTarget*>(slime));
  Ref<IEnemySpawner> self = RefTo<IEnemySpawner>(this);
  GameObject* canvas = _parrentCanvas.Get(scene());

  for (size_t n = 0; n < Entities.size(); ++n) {
    const FlyingEnemy& entry = Entities[n];
    EnemySO* kind = entry.Entity.Get();
    GameObject* point = entry.spawnPoint.Get(scene());
    GameObject* enemy = kind ? engine().Instantiate(kind->EnemyTemplate, &gameObject()) : nullptr;
    AIController* ai = enemy ? enemy->GetComponent<AIController>() : nullptr;
    if (!ai) {
      Log::Warning("Room spawner '" + gameObject().Path() + "': entry " + std::to_string(n) +
                   " gives no enemy with an AIController");
      // Without this, the unusable instance would stay in the scene with no reference to it in
      // SpawnedEntities.
      if (enemy) scene().Destroy(*enemy);
      continue;
    }
    if (point) enemy->transform().SetPosition(point->transform().Position());
    ai->Transactions = kind->Transactions;
    if (auto* route = enemy->GetComponent<AIFlyingPatrule>()) route->points = entry.points;
    ai->spawner = self;
    ai->player = player;

    // The panels are optional: a room without them shows its flyers bare.
    GameObject* images = EnemyInfoPanelHealthBarImages.IsNull() ? nullptr : engine().Instantiate(EnemyInfoPanelHealthBarImages, canvas);
    GameObject* texts = EnemyInfoPanelTexts.IsNull() ? nullptr : engine().Instantiate(EnemyInfoPanelTexts, canvas);
    IDrawPanelOnEnemy* imagePanel = images ? images->GetComponentInChildren<IDrawPanelOnEnemy>(true) : nullptr;
    IDrawPanelOnEnemy* textPanel = texts ? texts->GetComponentInChildren<IDrawPanelOnEnemy>(true) : nullptr;
    ai->InfoPanel = RefTo(imagePanel);
    // The pictures and the health bar sit on one panel, so both references point to the same
    // object.
    ai->HealthBarSlider = RefTo(imagePanel);
    ai->InfoPanelValuesAmount = RefTo(textPanel);
    if (imagePanel) imagePanel->Initialize(*enemy, ai->Transactions);
    if (textPanel) textPanel->Initialize(*enemy, ai->Transactions);

    // Comes after the spawner, player, route and panels are set, so that Init can rely on them.
    ai->Init(*kind);
    // Skipped entries leave no gap: if entry 1 of three fails, entry 2 lands at index 1, so
    // indexes here need not match those in Entities.
    SpawnedEntities.push_back(RefTo(ai));
  }
}

Sides AISpawnerInRoom::GetSidesInfo() const {
  Log::Error("Room spawner '" + gameObject().Path() + "' has no rectangle: its enemies must patrol with AIFlyingPatrule");
  return {};
}

void AISpawnerInRoom::DeleteFromList(AIController& enemy) { enemy.gameObject().SetActive(false); }

void AISpawnerInRoom::SetState(ObjectState state) {
  // A room state can arrive before Start; without this call the loops below would find an empty
  // list.
  Create();
  switch (state) {
    case ObjectState::Loaded:
      _state = state;
      Log::Info("Loaded");
      gameObject().SetActive(true);
      for (const Ref<AIController>& ref : SpawnedEntities)
        if (AIController* ai = ref.Get()) ai->gameObject().SetActive(true);
      break;
    case ObjectState::Freezed:
      // Freezing only records the state; the enemies keep the active flags they had.
      _state = state;
      break;
    case ObjectState::Unloaded:
      // Only the enemies are switched off here; the spawner's own object is left as it is.
      _state = state;
      for (const Ref<AIController>& ref : SpawnedEntities)
        if (AIController* ai = ref.Get()) ai->gameObject().SetActive(false);
      break;
    default:
      // _state keeps its last valid value.
      LogUnexpectedEnum(int32_t(state));
      break;
  }
}

}  // namespace gloop
