// Extra loot some creatures pay straight into the inventory on every death, whoever ate them.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "game/core/Transaction.h"
#include "game/health/IAIResourcesController.h"

namespace gloop {

class AIResourcesController : public Component, public IAIResourcesController {
  GLOOP_COMPONENT(AIResourcesController)
 public:
  void VisitFields(FieldVisitor& v) override { v("Transactions", Transactions); }
  void Init(EntityHealth& parrent) override;
  void OnDie(bool isPlayer);

  std::vector<Transaction> Transactions;

 private:
  EntityHealth* _parrent = nullptr;  // on the same object, so it lives exactly as long
  Connection _onDead;
};

}  // namespace gloop
