// One exchange card: what it takes and what it gives as resource slots, and a button that is only
// pressable while the inventory holds every line it takes.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class Button;
class CurrencyHandler;
class Image;

class ExchangerContentFiller : public Component {
  GLOOP_COMPONENT(ExchangerContentFiller)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Init(const std::vector<Transaction>& from, const std::vector<Transaction>& to);
  // Tints and arms the button by affordability.
  void UpgradeConfirmation();
  // The button: pays every given line and adds every gained one, or nothing; icons fly either way.
  void Exchange();

  // Icons launched per gained line.
  static constexpr int kIconsPerLine = 10;

  TemplateRef CurrencyTemplate;
  TemplateRef AnimationCurrencyTemplate;
  ObjectRef ParentAnimationCurrency;
  ObjectRef FromPanelPurchased;
  ObjectRef ToPanelPurchaserd;
  Ref<Button> ButtonExchanger;
  Ref<Image> ForeGroundButtonImage;
  std::vector<Transaction> _fromCurrency, _toCurrency;
  std::vector<CurrencyHandler*> _toAwardCurrencys;

 private:
  Connection _inventoryChanged, _pressed;
};

}  // namespace gloop
