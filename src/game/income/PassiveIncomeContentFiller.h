// A farm upgrade card: its texts, price, buy test, purchase and maximum state.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"
#include "game/income/IncomeAmountDisplay.h"

namespace gloop {

class Button;
class DataClassForIncomeProperty;
class Image;
class Text;

class PassiveIncomeContentFiller : public Component {
  GLOOP_COMPONENT(PassiveIncomeContentFiller)
 public:
  static constexpr glm::vec4 kEnabledColor{1.0f, 0.68f, 0.1f, 1.0f};
  static constexpr glm::vec4 kDisabledColor{0.59f, 0.59f, 0.59f, 1.0f};

  PassiveIncomeContentFiller();
  ~PassiveIncomeContentFiller() override;

  // Takes the card's data (already Init'ed on its farm) and shows it.
  void Initialize(std::unique_ptr<DataClassForIncomeProperty> data);
  // Drops the data and every subscription; the window does this before it rebuilds its cards.
  void Release();

  // Texts and price slots; the maximum state when there is no further price.
  void UpdateUISlot();
  // The buy test: the button works when the inventory holds every price entry.
  void UpgradeConfirmation();
  void SetMaxUpgrade();
  // The buy button.
  void OnClickUpgrade();

  DataClassForIncomeProperty* Data() const { return _data.get(); }
  bool IsMaxState() const { return _maxState; }
  bool ButtonInteractable() const { return _interactable; }
  // The price shown on the card, which a press pays.
  const std::vector<Transaction>& ShownPrice() const { return _shownPrice; }

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override {
    Release();
    _pressed.Reset();
  }

 private:
  bool Affordable() const;
  void ShowTexts(bool atMaximum);

  Ref<Text> _nameText, _descriptionText, _levelText;
  Ref<Image> _icon;
  Ref<Button> _buyButton;
  Ref<Image> _buyButtonImage;
  Ref<Text> _mainPriceText;
  Ref<Image> _mainPriceIcon;
  TemplateRef CurrencyTemplate;  // extra price entries
  ObjectRef _extraPriceParent;
  ObjectRef _buyCover, _pricePanel, _buttonShadow;

  std::unique_ptr<DataClassForIncomeProperty> _data;
  std::vector<Transaction> _shownPrice;
  std::vector<IncomeAmountDisplay> _extraPrices;
  bool _maxState = false;
  bool _interactable = false;
  Connection _inventoryChanged, _pressed;
};

}  // namespace gloop
