// Brings the bought allies into the scene: couriers and killers at scene start, one more of a kind on
// every later upgrade of its count; each killer is bound to the next room of its list.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/progression/PlayerProperty.h"

namespace gloop {

class AllieController;
class Room;

class AllyEntitiesController : public Component {
  GLOOP_COMPONENT(AllyEntitiesController)
 public:
  // Scene start spawns no more than this many of a kind, whatever the count property says: a damaged
  // or mistuned count must not freeze the scene making allies.
  static constexpr int32_t kMaxAlliesAtStart = 64;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

  // Null when the template is missing.
  AllieController* SpawnCourier();
  // Null when every listed room has its killer already, or the template is missing.
  AllieController* SpawnKiller();

  const std::vector<Ref<AllieController>>& Couriers() const { return _couriers; }
  const std::vector<Ref<AllieController>>& Killers() const { return _killers; }

  TemplateRef CurierTemplate;
  TemplateRef KillerTemplate;
  AssetRef<PlayerProperty> CouriersAmout;
  AssetRef<PlayerProperty> KillersAmout;
  // The rooms killers are given, in order.
  std::vector<Ref<Room>> Rooms;
  // The next room to get a killer.
  int32_t iterator = 0;

 private:
  // A new ally at the current room's courier point; null when the template cannot be made.
  AllieController* Instantiate(const TemplateRef& from, const char* kind);
  void SubscribeUpgrades(const AssetRef<PlayerProperty>& amount, void (AllyEntitiesController::*spawn)());
  void SpawnCourierOnUpgrade() { SpawnCourier(); }
  void SpawnKillerOnUpgrade() { SpawnKiller(); }

  std::vector<Ref<AllieController>> _couriers;
  std::vector<Ref<AllieController>> _killers;
  std::vector<Connection> _upgradeEvents;
};

}  // namespace gloop
