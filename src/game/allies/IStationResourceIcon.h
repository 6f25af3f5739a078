// A resource icon that bursts out of the station's screen element and flies off with its resource.
#pragma once

#include "game/core/Transaction.h"

namespace gloop {

// The flight itself belongs to the HUD; the station only sets the burst and starts it.
class IStationResourceIcon {
 public:
  virtual ~IStationResourceIcon() = default;
  // Screen units the icons scatter over before they fly.
  virtual void SetExplosionRadius(float radius) = 0;
  virtual void StartAnimation(const Transaction& resource) = 0;
};

}  // namespace gloop
