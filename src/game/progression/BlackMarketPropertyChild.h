// An upgrade line of the black market: capped by the evolution stage, shown by its own bonus.
#pragma once

#include "game/progression/PropertyChild.h"

namespace gloop {

class BlackMarketPropertyChild : public PropertyChild {
  GLOOP_ASSET(BlackMarketPropertyChild)
 public:
  // Set by every rebuild of the black market: ten levels per evolution stage.
  int32_t MaxLevel = 0;
  int32_t RequiredEvoLevel = 0;
  bool IsLocked = false;

  void VisitFields(FieldVisitor& v) override;

  int32_t GetLevelForUI() const override { return _level; }
  void Upgrade(Engine& engine) override;
  float UIValue(bool) const override { return _value; }
  float FutureAdditive() const override { return _nextLvlValue; }
};

}  // namespace gloop
