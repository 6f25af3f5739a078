// The panel of a paid door: its level, how long it stays open, the price with a buy button, and
// the countdown while it is open.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Button;
class PaidDoor;
class Text;

class DoorPanelInitialize : public Component {
  GLOOP_COMPONENT(DoorPanelInitialize)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

  // Fills the texts and the price, wires the buy button to the door, and hides the panel.
  void Init(PaidDoor& door);
  // The buy button takes presses exactly when the inventory holds the whole price.
  void OpenConfirmation();
  bool CheckEnoughCurrencys() const;
  // While the door is open the panel shows the countdown instead of the offer.
  void ActivateTimer();
  void DiactivateTimer();
  void UpdateTimer(int seconds);

  Ref<Text> LevelText;
  Ref<Text> DescriptionText;
  Ref<Button> BuyButton;
  // One copy of the template per price entry goes under ParentForCurrencys (the cost list).
  TemplateRef CurrencyTemplate;
  ObjectRef ParentForCurrencys;
  ObjectRef TimerCaption;
  Ref<Text> SecondsText;

 private:
  void ShowOffer(bool offer);

  Ref<PaidDoor> _door;
  Connection _pressed;
  Connection _inventoryChanged;
  bool _initialised = false;  // as for the level door's panel
};

}  // namespace gloop
