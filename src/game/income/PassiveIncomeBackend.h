// One farm's running state: what it has gathered and when it last accrued, both kept in the store,
// so the time the game was closed is paid for at the next accrual.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class AfkFarmAbstractSO;

class PassiveIncomeBackend : public Component {
  GLOOP_COMPONENT(PassiveIncomeBackend)
 public:
  static constexpr int64_t TICK_DIVIDER_TO_GET_SECONDS = 10000000;
  static constexpr int64_t SEC_IN_MIN = 60;

  // Called by the passive income window each time it is set up: loads rate, capacity, the last
  // accrual time and the gathered amount, pays for the time since, and starts accruing.
  void Init();
  // Rate and capacity from the store; restarts the accrual clock from now.
  void SetValues();
  // The time of the last accrual from the store; a first run starts it now.
  void SetLastFixTimeInTicks();
  // One accrual: whole seconds since the last one at the rate, capped at the capacity.
  void SetCollectedCurrency();
  // The caller has paid the gathered amount out. The store learns it at once, so a game closed
  // before the next accrual cannot pay the same amount again.
  void CollectCurrency();

  // Raised after every accrual; the farm panel and the fill gauge follow it.
  Event<> OnChangeStateFarmEvent;

  AfkFarmAbstractSO* Farm() const { return FarmData.Get(); }
  void SetFarm(AfkFarmAbstractSO* farm) { FarmData.asset = farm; }

  void VisitFields(FieldVisitor& v) override;
  void Update() override;
  void OnDestroy() override { _farmChanged.Reset(); }

  float CurrentTicksPerSecond = 0.0f;  // amount per minute, despite the name
  float CurrentMaxAmount = 0.0f;
  int64_t LastUpdate = 0;  // local time, ticks since 0001-01-01
  float CollectedCurrency = 0.0f;
  bool IsOpened = false;

 private:
  int64_t Now() const;

  AssetRef<AfkFarmAbstractSO> FarmData;
  Connection _farmChanged;
};

}  // namespace gloop
