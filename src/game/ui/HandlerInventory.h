// The cargo panel of the HUD: load against capacity, a bar that glides to the load, the carried
// brains, and a warning once the cargo is nearly full.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class CurrencyHandler;
class Slider;
class Text;

class HandlerInventory : public Component {
  GLOOP_COMPONENT(HandlerInventory)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // Scene start, through the window set-up.
  void Initialize();
  void TextRefresh();

  std::vector<CurrencyHandler*> InventoryCurrencys;
  TemplateRef CurrencyTemplate;
  ObjectRef ResourcesParent;
  ObjectRef BackWordSlider;
  Ref<Text> CargoText;
  Ref<Slider> SliderCargo;
  int32_t PercentEnableBackWord = 95;
  std::vector<Transaction> _transactionsCurrencys;
  float SliderTarget = 0.0f;

 private:
  void LoadSlots();
  void UpdateCargo();
  void ClearCargo();
  void RemoveSlots();
  Connection _changed, _removed;
  std::vector<Connection> _capacityUpgrades;
};

}  // namespace gloop
