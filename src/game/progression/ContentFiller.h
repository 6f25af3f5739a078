// The upgrade card of one line in an upgrade shop: its buy test, its press and what it shows. The
// shown state is kept as plain values and mirrored onto the card's screen elements when the card
// template provides them.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/CurrencyType.h"
#include "game/widgets/PriceSlots.h"

namespace gloop {

class Button;
class Image;
class PropertyChild;
class Text;

class ContentFiller : public Component {
  GLOOP_COMPONENT(ContentFiller)
 public:
  static constexpr glm::vec4 kEnabledColor{1.0f, 0.68f, 0.1f, 1.0f};
  static constexpr glm::vec4 kDisabledColor{0.59f, 0.59f, 0.59f, 1.0f};

  // Blockers change it through SetCanOpen: while false the buy test stops following the inventory.
  bool CanOpen = true;

  // The card's elements, authored on its template.
  Ref<Image> BackGroundImageItem, ImageItem;
  Ref<Text> TextName, TextDescription, TextLvl;
  Ref<Button> ButtonMainPurchasedUpgrade;
  ObjectRef PanelPurchased, ButtonShadow;
  // Over the buy button: blocks it for the frame of a purchase, and for good at the maximum.
  ObjectRef PanelDiactivateBuyPanel;
  PriceSlots Price;

  void VisitFields(FieldVisitor& v) override;

  void Init(PropertyChild& line, CurrencyType mainPurchased);
  // Runs only while CanOpen: the button is enabled when the inventory covers every price entry.
  void UpgradeConfirmation();
  // A locked card cannot be bought: its button goes grey and disabled until it opens again, when
  // the buy test runs at once.
  void SetCanOpen(bool open);
  // The buy button: pays each price entry, buys the level, refreshes.
  void OnClickUpgrade();
  // Title, description, level text and price slots, or the maximum state.
  void UpdateTexts();

  PropertyChild* Line() const { return _property; }
  bool ButtonInteractable() const { return _interactable; }
  glm::vec4 ButtonColor() const { return _interactable ? kEnabledColor : kDisabledColor; }
  bool IsMaxState() const { return _maxState; }
  const std::string& LevelText() const { return _levelText; }
  // The description's {0} and {1}.
  const std::string& CurrentValueText() const { return _currentText; }
  const std::string& NextValueText() const { return _nextText; }

  // After every buy test; the shop re-evaluates its marker.
  Callback<void()> OnTested;

  void OnDestroy() override { Disconnect(); }

 protected:
  // Nothing more can be bought on this card.
  virtual bool AtMaximum() const;
  // The level text and the description's two values, for the current state.
  virtual void FillValueTexts();
  // What the card hides (and covers) once nothing more can be bought.
  virtual void ShowMaximum(bool atMaximum);
  void Disconnect();

  PropertyChild* _property = nullptr;
  CurrencyType _mainPurchased = CurrencyType::Brain;
  bool _interactable = false;
  bool _maxState = false;
  // Whether the maximum state keeps the buy cover shown after a purchase's frame.
  bool _coverAtMaximum = true;
  std::string _levelText, _currentText, _nextText;

 private:
  bool Affordable() const;
  void ShowButton();
  void PlayPurchase();
  void EndPurchase();

  Connection _inventoryChanged, _localeChanged, _pressed;
};

}  // namespace gloop
