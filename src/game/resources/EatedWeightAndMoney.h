// What one eaten creature put into the cargo: its weight and its loot before bonuses.
#pragma once

#include <cstdint>
#include <vector>

#include "game/core/Transaction.h"

namespace gloop {

struct EatedWeightAndMoney {
  int32_t Weight = 0;
  std::vector<Transaction> money;
};

}  // namespace gloop
