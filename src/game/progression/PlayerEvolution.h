// The slime's evolution through five stages: what each stage costs, how many black-market purchases
// it needs, and the cover that blocks the evolution item until they are made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class Engine;
class GameObject;

// Class-wide: every evolution item refreshes its progress on it.
struct EvolutionEvents {
  // After each counted black-market purchase.
  Event<> UpdateEvolutionPanelEvent;
};

class PlayerEvolution : public Asset {
  GLOOP_ASSET(PlayerEvolution)
 public:
  static constexpr int32_t _maxEvolutionUpgrade = 5;

  std::string Name;
  std::string Description;
  // Store keys of Level and CurrentUpgrades, authored.
  std::string KeyForLevelEvo;
  std::string KeyForUpgradesEvo;
  int32_t Level = 0;
  float damageMultiplier = 1.0f;
  int32_t UpgradesToLevelUp = 0;
  // Over all stages; never reset.
  int32_t CurrentUpgrades = 0;
  // The current evolution item's cover over its buy area; set at run time.
  ObjectRef DeactivatePanel;
  Event<> OnEvolution;
  // Cumulative purchase counts needed, indexed by stage (6 entries, stages 0 to 5).
  std::vector<int32_t> NeededUpgradesByLevel;
  // Per stage, a data-asset path or "empty".
  std::vector<std::string> PathsToNewObjects;
  // Price of evolving from each stage.
  std::vector<Order> Orders;

  void VisitFields(FieldVisitor& v) override;

  // Loads Level and CurrentUpgrades (0 written when missing), takes the stage's threshold and destroys
  // the cover of an earlier item.
  void Init(Engine& engine);
  // One black-market purchase counted; the cover hides when the count reaches the threshold.
  void IncrementUpgrade(Engine& engine);
  // One evolution; the price is the caller's business. Nothing happens past the last stage.
  void Upgrade(Engine& engine);
  // Hands over a new item's cover. It hides at once when the threshold is already reached (a
  // restart after the purchases were made), and goes for good at the last stage.
  void SetDeactivatePanel(Engine& engine, GameObject* cover);

  bool IsMaxStage() const { return Level >= _maxEvolutionUpgrade; }
  bool ThresholdReached() const { return CurrentUpgrades >= UpgradesToLevelUp; }
  // Orders[Level], or an empty price when the data has none for this stage.
  Order CurrentOrder() const;

 private:
  int32_t NeededAt(int32_t stage) const;
  int32_t LoadInt(Engine& engine, const std::string& key, int32_t current, int32_t lowest, int32_t highest);
  GameObject* Cover(Engine& engine) const;
};

}  // namespace gloop
