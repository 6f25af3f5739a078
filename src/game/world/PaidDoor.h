// A paid door: opens for a while after the player pays its price, and closes when the time is up,
// also across restarts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Fields.h"
#include "engine/localization/LocalizedString.h"
#include "game/core/Transaction.h"

namespace gloop {

class Animator;
class Collider;
class DoorPanelInitialize;
class InventoryData;

class PaidDoor : public Component {
  GLOOP_COMPONENT(PaidDoor)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // The panel's buy button. Nothing happens without the level or the resources.
  void PayForDoor();
  void OpenPaidDoor();
  void CloseDoor();
  // Seconds left, to the nearest whole second (halves to even).
  int32_t GetRemainingTime() const;
  void Close() {}
  bool GetIsClosed() const { return _isClosed; }
  const std::string& StoreKey() const { return _storeKeyName; }

  std::vector<Transaction> cost;
  float _workTime = 60.0f;
  LocalizedString _description, _descriptionLvl;
  int32_t _lvl = 0;
  Ref<Animator> animator;
  std::string _key;
  ObjectRef _paidUiPanel;

 private:
  // The closing time kept under the key; empty when absent or not a date and time.
  std::optional<DateTime> StoredCloseTime() const;
  void ShowPanel(bool shown);

  bool _isClosed = true;
  InventoryData* _inventoryData = nullptr;
  Ref<Collider> _collider;
  Ref<DoorPanelInitialize> _panel;  // the panel's texts and timer, when it has them
  std::string _storeKeyName;
  std::optional<DateTime> _startTime;
  float _timeLeft = 0.0f;
  DateTime closeTime;
};

}  // namespace gloop
