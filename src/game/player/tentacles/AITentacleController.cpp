/*
 * Runs the one tentacle of an ally and supplies it with the ally's damage. Awake creates the
 * tentacle from its template and hands it this controller as owner. SetTarget only stores the
 * chosen enemy and lets go of held prey; FixedUpdate starts the catch later, once the enemy is
 * close enough and the tentacle has no target. Damage follows the ally's property through
 * subscriptions made once, in Awake or Start.
 */
#include "game/player/tentacles/AITentacleController.h"

#include <glm/geometric.hpp>

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/player/tentacles/IAllieMovement.h"
#include "game/enemies/AIController.h"
#include "game/player/SlimeSoundController.h"
#include "game/player/tentacles/ITentacleAlly.h"
#include "game/player/tentacles/SlimeTentacleIK.h"
#include "game/player/tentacles/states/ReleaseState.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/PropertyChild.h"
#include "engine/Handle.h"

namespace gloop {

void AITentacleController::VisitFields(FieldVisitor& v) {
  v("TentacleTemplate", TentacleTemplate);
  v("tentacleParrent", tentacleParrent);
  v("soundController", soundController);
  v("attackRate", attackRate, AtLeast(0));
  v("catchRadius", catchRadius, AtLeast(0));
  v("damage", damage);
}

void AITentacleController::Awake() {
  GameObject* parent = tentacleParrent.Get(scene());
  GameObject* object = engine().Instantiate(TentacleTemplate, parent ? parent : &gameObject());
  SlimeTentacleIK* made = object ? object->GetComponentInChildren<SlimeTentacleIK>(true) : nullptr;
  if (made) {
    tentacle = RefTo(made);
    made->SetTentacleController(RefTo<ITentacleController>(this));
  } else {
    Log::Warning("AITentacleController on " + gameObject().Name() + ": tentacle template '" + TentacleTemplate.path +
                 "' is missing or has no SlimeTentacleIK");
    // An instance without the tentacle component is of no use here and would otherwise stay in the
    // scene.
    if (object) scene().Destroy(*object);
  }
  BindAllyDamage();
}

void AITentacleController::Start() { BindAllyDamage(); }

void AITentacleController::BindAllyDamage() {
  if (!AllyMovement)
    if (auto* movement = gameObject().GetComponent<IAllieMovement>()) AllyMovement = RefTo(movement);
  // Awake and Start both come through here; the flag keeps the second call from subscribing twice.
  // It is set only once an ally is found, so a failed try in Awake can succeed in Start.
  if (_damageBound) return;
  auto* ally = gameObject().GetComponent<ITentacleAlly>();
  if (!ally) return;
  AllyController = RefTo(ally);
  _damageBound = true;
  RefreshDamage();
  // The damage value is built from upgradeable parts, so a change in one of them triggers a fresh
  // read of the whole property.
  if (PlayerProperty* property = ally->GetDamageProperty())
    for (const AssetRef<PropertyChild>& line : property->UpgradeableParts)
      if (PropertyChild* child = line.Get())
        _onDamageLineChanged.push_back(child->OnValueChanged.Subscribe([this] { RefreshDamage(); }));
}

void AITentacleController::RefreshDamage() {
  ITentacleAlly* ally = AllyController.Get();
  PlayerProperty* property = ally ? ally->GetDamageProperty() : nullptr;
  // Without an ally or a damage property the present damage stays, which at first is the authored
  // value.
  if (property) damage = property->GetPropertyValue(false);
}

void AITentacleController::FixedUpdate() {
  SlimeTentacleIK* own = Tentacle();
  if (!own) return;
  AIController* target = CurrentTarget();
  if (!target) {
    // The chosen enemy is gone or was never set, yet the tentacle still has prey, so it must let
    // go.
    if (own->HasTarget()) ReleaseHeld();
    return;
  }
  // An enemy already targeted is left alone, so two tentacles do not go for the same prey. The
  // checks repeat each physics step, so the catch can begin as soon as they pass.
  if (own->HasTarget() || !target->gameObject().ActiveInHierarchy() || target->GetIsTargeted()) return;
  if (glm::distance(transform().Position(), target->transform().Position()) <= catchRadius) own->SetTarget(*target);
}

void AITentacleController::SetTarget(AIController* enemy) {
  currentTarget = enemy ? RefTo(enemy) : Ref<AIController>();
  SlimeTentacleIK* own = Tentacle();
  if (own && own->HasTarget()) ReleaseHeld();
}

void AITentacleController::ReleaseHeld() {
  SlimeTentacleIK* own = Tentacle();
  // The tentacle is used without a null check: both callers have already found it and seen that it
  // has a target.
  TentacleStateEnum state = own->GetState();
  if (state == TentacleStateEnum::Reach || state == TentacleStateEnum::Grab)
    own->SetState(MakeOwned<ReleaseState>());
}

AIController* AITentacleController::CurrentTarget() const { return currentTarget.Get(); }
SlimeTentacleIK* AITentacleController::Tentacle() const { return tentacle.Get(); }

Transform* AITentacleController::GetMouthTransform() {
  GameObject* parent = tentacleParrent.Get(scene());
  // The mouth is the object the tentacle hangs from; with no parent set this is null, although the
  // tentacle itself then hangs from this object.
  return parent ? &parent->transform() : nullptr;
}

}  // namespace gloop
