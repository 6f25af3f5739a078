// Pays for the death of a zone spawner's enemy: loot into the cargo (or, for an ally's kill, the
// inventory), the enemy back to its pool, experience, a haptic pulse and the game-wide kill events.
// Also keeps the enemy's floating health bar up to date.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/health/IEntityHealthModifier.h"

namespace gloop {

class AIController;
class Engine;
class EntityHealth;
class IEnemySpawner;

class EntityHealModefire_ZoneEntityModifier : public Component, public IEntityHealthModifier {
  GLOOP_COMPONENT(EntityHealModefire_ZoneEntityModifier)
 public:
  // Game-wide, for the run: the dead enemy's kind Key (kill and hunt quests), and a kill by the slime
  // while the tutorial's kill is not yet stored.
  static Event<std::string>& EnemyGlobalDie(Engine& engine);
  static Event<>& FirstEnemyKillForTutorial(Engine& engine);

  void Init(EntityHealth& parrent) override;
  // Both refresh the bar before the change lands, so it shows the health as it was.
  float ProcessDamage(float inDamage, GameObject* sender) override;
  float ProcessHeal(float healAmount) override;
  // isPlayer: the slime's own tentacle ate the enemy.
  void Die(bool isPlayer);

  // Set by the zone spawner that created the enemy; none for other enemies, which pay nothing here.
  Ref<IEnemySpawner> ZoneSpawner;

 private:
  void RefreshHealthBar();

  EntityHealth* _parrent = nullptr;  // on the same object, so it lives exactly as long
  Ref<AIController> _parrentController;
  Connection _onDead;
};

}  // namespace gloop
