/*
 * Enters the timed offer's three components in the engine's own component registry;
 * RewardRequirements is plain data and ITimedRewardPlayer an interface, so neither has a line.
 */
#include "game/ads/rewards/RewardsTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/ads/rewards/TimedRewardContainer.h"
#include "game/ads/rewards/TimedRewardController.h"
#include "game/ads/rewards/UIAdTreasure.h"

namespace gloop {

void RegisterRewardsTypes(Engine& engine) {
  ComponentRegistry& types = engine.ComponentTypes();
  types.Register<TimedRewardController>();
  types.Register<TimedRewardContainer>();
  types.Register<UIAdTreasure>();
}

}  // namespace gloop
