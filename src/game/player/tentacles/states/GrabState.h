// Grab: the tentacle holds the prey and drains it with non-lethal hits until its health is gone.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "game/player/tentacles/TentacleState.h"

namespace gloop {

class GrabState : public TentacleState {
 public:
  void EnterState(SlimeTentacleIK& tentacle) override;
  void StateLogic() override;
  void EndState() override;
  TentacleStateEnum GetState() const override { return TentacleStateEnum::Grab; }

  // What the group attack made of this visit: 1, or the number of tentacles that stand by.
  float EmpowerMultiplier() const { return _empowerMultiplier; }
  bool IsEmpowered() const { return _isEmpowered; }

 private:
  // True once the prey's health is used up; otherwise maybe one hit.
  bool Damage();
  float CritFactor();
  void RecalculateEmpower();

  float _timer = 0.0f;
  float _critChance = 0.0f;
  int32_t _critHitsRemaining = 0;
  bool _isEmpowered = false;
  int32_t _groupAttackUpgradeCount = 1;
  float _empowerMultiplier = 1.0f;
  Connection _onActiveTentacleChanged;
};

}  // namespace gloop
