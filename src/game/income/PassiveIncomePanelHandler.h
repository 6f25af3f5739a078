// The farm panel of the passive income window: the gathered amount, a bar against the capacity and
// the collect button.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/income/IncomeAmountDisplay.h"

namespace gloop {

class Button;
class PassiveIncomeBackend;
class Slider;

class PassiveIncomePanelHandler : public Component {
  GLOOP_COMPONENT(PassiveIncomePanelHandler)
 public:
  void Initialize(PassiveIncomeBackend& backend);
  // After every accrual.
  void UpdateInfoAboutFarm();
  // Pays the whole part of the gathered amount into the inventory; the fraction is dropped.
  void CollectReward();

  const IncomeAmountDisplay& AmountDisplay() const { return _currencyHandler; }

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override { _farmChanged.Reset(); }
  void OnDestroy() override;

 private:
  PassiveIncomeBackend* Backend() const;

  Ref<Slider> _slider;
  TemplateRef CurrencyTemplate;
  ObjectRef _currencyParent;
  Ref<Button> _collectButton;
  TemplateRef CurrencyTemplateAnimate;
  ObjectRef ParentSpawnAnimateCurrency;

  IncomeAmountDisplay _currencyHandler;
  ComponentId _backend;
  Connection _farmChanged, _collectPressed;
};

}  // namespace gloop
