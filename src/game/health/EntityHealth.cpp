/*
 * Runs a creature's health from setup through damage, heals and death. Init comes first: it finds
 * the event component, one resources controller and the modifiers on the same object, and keeps
 * their ids. Damage and heals then pass through the modifiers, each link taking the previous one's
 * result, before Health changes and an event reports the applied amount. These later calls use a
 * stored pointer only while its id still resolves in the scene.
 */
#include "game/health/EntityHealth.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/health/IAIResourcesController.h"
#include "game/health/IEntityHealthModifier.h"

namespace gloop {

void EntityHealth::VisitFields(FieldVisitor& v) {
  v("MaxHealth", MaxHealth, AtLeast(0));
  v("Health", Health);
}

void EntityHealth::Init(float maxHealth) {
  GameObject& self = gameObject();
  // Found or added before any modifier is initialised, because a modifier such as
  // EntityHealthModifier_OnDieForLoot subscribes through EventSystem() in its own Init.
  auto* events = self.GetComponent<EntityHealthEventSystem>();
  if (!events) events = self.AddComponent<EntityHealthEventSystem>();
  _entityHealthEventSystem = RefTo(events);
  events->_parrent = this;

  _aiResourcesController = nullptr;
  _aiResourcesControllerId = {};
  for (auto& c : self.Components()) {
    if (c->IsDestroyed()) continue;
    if (auto* resources = dynamic_cast<IAIResourcesController*>(c.get())) {
      _aiResourcesController = resources;
      _aiResourcesControllerId = c->Id();
      resources->Init(*this);
      break;
    }
  }

  _healthModifiers.clear();
  for (auto& c : self.Components()) {
    if (c->IsDestroyed()) continue;
    if (auto* modifier = dynamic_cast<IEntityHealthModifier*>(c.get())) _healthModifiers.push_back({c->Id(), modifier});
  }
  // A copy: a modifier that adds or removes components while it initialises does not disturb the walk.
  auto chain = _healthModifiers;
  for (ModifierLink& link : chain)
    if (scene().Resolve(link.id)) link.modifier->Init(*this);

  // Set after the modifiers' Init, so a health value written there is replaced by the full one.
  MaxHealth = maxHealth;
  Health = maxHealth;
}

IAIResourcesController* EntityHealth::ResourcesController() const {
  return scene().Resolve(_aiResourcesControllerId) ? _aiResourcesController : nullptr;
}

float EntityHealth::RunDamageChain(float damage, GameObject* sender) const {
  for (const ModifierLink& link : _healthModifiers)
    if (scene().Resolve(link.id)) damage = link.modifier->ProcessDamage(damage, sender);
  return damage;
}

float EntityHealth::RunHealChain(float heal) const {
  for (const ModifierLink& link : _healthModifiers)
    if (scene().Resolve(link.id)) heal = link.modifier->ProcessHeal(heal);
  return heal;
}

void EntityHealth::processDamageToHealth(float Damage, GameObject* sender) {
  // The chain runs before anything changes, so a modifier that throws leaves health and events alone.
  if (Health > 0.0f) {
    float applied = RunDamageChain(Damage, sender);
    Health -= applied;
    if (auto* events = EventSystem()) events->triggerOnDamage(applied, sender);
  }
  // Also reached when decreaseHealth had already emptied the health: chain and damage event are
  // skipped, yet death is raised. From Health 10 with 15 applied, the damage event reports 15 and
  // health ends at 0.
  if (Health <= 0.0f) {
    Health = 0.0f;
    bool isPlayer = sender && sender->CompareTag("Player");
    if (auto* events = EventSystem()) events->triggerOnDeath(isPlayer);
  }
}

void EntityHealth::decreaseHealth(float Damage, GameObject* sender) {
  if (Health <= 0.0f) return;
  float applied = RunDamageChain(Damage, sender);
  Health -= applied;
  if (auto* events = EventSystem()) events->triggerOnDamage(applied, sender);
}

void EntityHealth::processIncreaseToHealth(float value) {
  // With MaxHealth 100, Health 90 and a chain result of 30, the sum 120 is too high, so 10 is
  // added and reported.
  float heal = RunHealChain(value);
  // Above the maximum (after it was lowered) the applied amount is negative and brings health down to it.
  float applied = MaxHealth < heal + Health ? MaxHealth - Health : heal;
  Health += applied;
  if (auto* events = EventSystem()) events->triggerOnHeal(applied);
}

void EntityHealth::RegenerateHealth() {
  Health = MaxHealth;
  if (auto* events = EventSystem()) events->triggerOnHeal(0.0f);
}

}  // namespace gloop
