// The upgrade card of one line in an upgrade shop: its buy test, its press and what it shows. The
// shown state is kept here as plain values; the screen elements mirror it once the UI is wired.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "game/core/CurrencyType.h"

namespace gloop {

class PropertyChild;

class ContentFiller : public Component {
  GLOOP_COMPONENT(ContentFiller)
 public:
  static constexpr glm::vec4 kEnabledColor{1.0f, 0.68f, 0.1f, 1.0f};
  static constexpr glm::vec4 kDisabledColor{0.59f, 0.59f, 0.59f, 1.0f};

  // Blockers clear it: the buy test then stops following the inventory and the button keeps its state.
  bool CanOpen = true;

  void Init(PropertyChild& line, CurrencyType mainPurchased);
  // Runs only while CanOpen: the button is enabled when the inventory covers every price entry.
  void UpgradeConfirmation();
  // The buy button: pays each price entry, buys the level, refreshes.
  void OnClickUpgrade();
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
  std::function<void()> OnTested;

  void OnDestroy() override { _inventoryChanged.Reset(); }

 private:
  bool Affordable() const;

  PropertyChild* _property = nullptr;
  CurrencyType _mainPurchased = CurrencyType::Brain;
  bool _interactable = false;
  bool _maxState = false;
  std::string _levelText, _currentText, _nextText;
  Connection _inventoryChanged;
};

}  // namespace gloop
