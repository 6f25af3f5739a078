// A single upgrade line sold for a fixed price in one resource, outside the shop lists.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class Button;
class CurrencyHandler;
class PropertyChild;
class Text;

class DonateUpgrade : public Component {
  GLOOP_COMPONENT(DonateUpgrade)
 public:
  static constexpr glm::vec4 kHighlightColor{0.968f, 0.839f, 0.286f, 1.0f};
  static constexpr glm::vec4 kDisabledColor{0.59f, 0.59f, 0.59f, 1.0f};

  AssetRef<PropertyChild> _property;
  // The fixed price of every level.
  Transaction Price;
  Ref<Text> TextDescription;
  Ref<Button> ButtonBuy;
  // Shows the price; hidden with the buy object at the maximum.
  Ref<CurrencyHandler> PriceSlot;
  ObjectRef BuyObject;

  void VisitFields(FieldVisitor& v) override;

  void Start() override { Init(); }
  void OnDestroy() override;

  void Init();
  // The button is enabled when the inventory holds the price and the line can still be bought.
  void UpgradeConfirmation();
  void OnClickButton();
  void UpdateDescription();

  bool ButtonInteractable() const { return _interactable; }
  glm::vec4 ButtonColor() const { return _interactable ? kHighlightColor : kDisabledColor; }
  // The description's {0} and {1}.
  const std::string& CurrentValueText() const { return _currentText; }
  const std::string& NextValueText() const { return _nextText; }

 private:
  bool AtMaximum() const;

  bool _interactable = false;
  std::string _currentText, _nextText;
  Connection _inventoryChanged, _pressed;
};

}  // namespace gloop
