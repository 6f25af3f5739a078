// The death screen: what the cargo held is listed as lost and the cargo is emptied; its button respawns.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class Button;
class SlimeHealthController;

class DeadScreen : public Component {
  GLOOP_COMPONENT(DeadScreen)
 public:
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override { _onRespawn.Reset(); }

  // Shows the screen, clears the entries of an earlier death, takes the cargo's contents as lost,
  // empties the cargo and adds one entry per lost resource.
  void Init();
  // The respawn button: hides the screen, then the slime respawns.
  void RespawnPlayer();
  const std::vector<Transaction>& LostResources() const { return _transactionsCurrencys; }

  Ref<SlimeHealthController> slimeHealthController;
  // One lost-resource entry; its resource display is filled once the interface's currency view exists.
  TemplateRef CurrencyDeadTemplate;
  ObjectRef ParentCurrencyEntries;
  Ref<Button> respawnButton;

 private:
  std::vector<Transaction> _transactionsCurrencys;
  Connection _onRespawn;
};

}  // namespace gloop
