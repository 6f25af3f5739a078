// The evolution item at the top of the black market: the stage as stars, the purchases counted
// toward the next stage, the damage line it raises, its price and the button that evolves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/widgets/PriceSlots.h"

namespace gloop {

class Button;
class PlayerEvolution;
class PropertyChild;
class Slider;
class Text;

class EvolutionUpgrade : public Component {
  GLOOP_COMPONENT(EvolutionUpgrade)
 public:
  static constexpr int32_t _maxUpgradeEvolitionPlayer = 5;
  static constexpr glm::vec4 kEnabledColor{1.0f, 0.68f, 0.1f, 1.0f};
  static constexpr glm::vec4 kDisabledColor{0.59f, 0.59f, 0.59f, 1.0f};

  // The item's elements, authored on its template.
  Ref<Text> TextName, TextDescription, TextDamageDescription;
  std::vector<ObjectRef> _starsCurrentEvolution;
  Ref<Slider> _sliderProgress;
  Ref<Text> _textProgress;
  Ref<Button> ButtonUpgrade;
  // Blocks the buy area until enough black-market purchases are made; handed to the evolution.
  ObjectRef ActivateUpgradeEvolutionPanel;
  // Removed at the last stage, when the maximum text and its blocker show instead.
  ObjectRef PanelPurchased, BuyObject;
  ObjectRef MaxText, MaxBlocker;
  PriceSlots Price;

  void VisitFields(FieldVisitor& v) override;

  void Init(PlayerEvolution& evolution, PropertyChild* damageLine);
  void OnClickButtonUpgrade();
  // Progress, damage text, buy test and price; the maximum state at the last stage.
  void UpdateUISlot();
  // Lights one star per reached stage.
  void UpdateLevelEvolution();
  // The button is enabled when the inventory holds the whole price of this stage.
  void UpgradeConfirmation();
  void SetMaxUpgrade();
  // The item is being replaced: it stops reacting to anything before it goes.
  void Retire();

  bool ButtonInteractable() const { return _interactable; }
  glm::vec4 ButtonColor() const { return _interactable ? kEnabledColor : kDisabledColor; }
  bool IsMaxState() const { return _maxState; }
  // The damage line's description argument: its next bonus, or "Max".
  const std::string& DamageValueText() const { return _damageText; }

  void OnDestroy() override { Retire(); }

 private:
  bool AtLastStage() const;
  void ShowDamageDescription();
  void ShowButton();

  PlayerEvolution* _evolution = nullptr;
  PropertyChild* _damageLine = nullptr;
  bool _interactable = false;
  bool _maxState = false;
  std::string _damageText;
  Connection _onEvolution, _onProgress, _inventoryChanged, _damageChanged, _pressed;
};

}  // namespace gloop
