// One reward the timed offer may pay: which resource, from what level, and the coefficients of its
// amount. The list comes from the remote configuration's "TimedRewards" document.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Fields.h"
#include "engine/JsonFwd.h"
#include "game/core/CurrencyType.h"

namespace gloop {

struct RewardRequirements {
  // Fixed by the game, never read from the data.
  static constexpr float C = 0.002f;

  CurrencyType currencyType = CurrencyType::Brain;
  // Lowest player level at which the reward can be offered.
  int32_t levelRequirement = 0;
  float k = 100.0f;
  float i = 2.7f;
  float r = 20.0f;

  void VisitFields(FieldVisitor& v) {
    v("currencyType", currencyType);
    v("levelRequirement", levelRequirement);
    v("k", k);
    v("i", i);
    v("r", r);
  }
};

// The rewards of a "TimedRewards" document: a list of objects whose absent fields keep the defaults.
// Anything else (the key's default "{}", a damaged text) gives no rewards. An item that is no object
// or names a resource the game does not know is skipped, a field of the wrong kind keeps its default;
// each with a warning naming the item.
std::vector<RewardRequirements> ReadRewardRequirements(const Json& document);

// The amount offered for a cargo capacity, with `u` the offer's random nudge of the capacity
// (-1, 0 or 1), in 32-bit float as the players' numbers were tuned: with b = capacity + u,
// ceil(r * b^(3/b + 1) + C * (b + b^(i + b/k))). Coefficients that make the sum negative or not a
// number give 0; a sum beyond the 32-bit range stops at its top.
int32_t TimedRewardAmount(float cargoCapacity, int u, const RewardRequirements& reward);

}  // namespace gloop
