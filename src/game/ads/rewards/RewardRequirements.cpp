/*
 * Reads the remote timed-reward list into plain entries and works out what one entry pays.
 * TimedRewardController keeps the list from ReadRewardRequirements and later hands a chosen entry
 * to TimedRewardAmount; neither function holds state.
 */
#include "game/ads/rewards/RewardRequirements.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/FieldsJson.h"
#include "engine/Log.h"

namespace gloop {

std::vector<RewardRequirements> ReadRewardRequirements(const Json& document) {
  std::vector<RewardRequirements> rewards;
  if (!document.is_array()) return rewards;
  if (document.size() > kMaxFieldListLength) {
    Log::Warning("TimedRewards: the list is too long; no timed rewards are offered");
    return rewards;
  }
  for (size_t index = 0; index < document.size(); ++index) {
    std::string name = "TimedRewards[" + std::to_string(index) + "]";
    if (!document[index].is_object()) {
      Log::Warning(name + " is no object; skipped");
      continue;
    }
    RewardRequirements reward;
    Json fields = document[index];
    LoadStruct(reward, fields, name);
    if (!IsKnownCurrency(reward.currencyType)) {
      Log::Warning(name + ".currencyType " + std::to_string(int32_t(reward.currencyType)) + " is no resource; skipped");
      continue;
    }
    rewards.push_back(reward);
  }
  return rewards;
}

// With the default coefficients, capacity 1 and u 0 give b = 1: 20 * 1 + 0.002 * (1 + 1) = 20.004,
// rounded up to 21. The later test is written as !(amount > 0) because NaN fails every comparison.
int32_t TimedRewardAmount(float cargoCapacity, int u, const RewardRequirements& reward) {
  const float b = cargoCapacity + float(u);
  const float growth = std::pow(b, 3.0f / b + 1.0f);
  const float tail = RewardRequirements::C * (b + std::pow(b, reward.i + b / reward.k));
  const float amount = std::ceil(reward.r * growth + tail);
  // A capacity below 1 or hostile coefficients must not turn into a huge unsigned payment.
  if (!(amount > 0.0f)) return 0;
  // The int32 maximum becomes 2147483648 as a float, so >= is needed to keep that value from the
  // cast.
  if (amount >= float(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(amount);
}

}  // namespace gloop
