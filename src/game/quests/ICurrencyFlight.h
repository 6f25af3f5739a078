// What a flying currency icon does once a quest window has created it and given it its picture:
// burst out, fly to its resource's box on the HUD and make the box count up by the gain.
#pragma once

#include "game/core/Transaction.h"

namespace gloop {

class ICurrencyFlight {
 public:
  virtual ~ICurrencyFlight() = default;
  virtual void Init(const Transaction& gain) = 0;
};

}  // namespace gloop
