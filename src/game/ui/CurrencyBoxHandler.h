// One resource box of the HUD: the stored amount with its icon; icons landing on it make the number
// count up to the new amount.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/CurrencyType.h"
#include "game/core/Transaction.h"

namespace gloop {

class Image;
class SoundsControllerUI;
class Text;

class CurrencyBoxHandler : public Component {
  GLOOP_COMPONENT(CurrencyBoxHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void Refresh();
  // A landing icon's gain: the number falls back to the amount before it and counts up again.
  void StartCountUp(const Transaction& gain);

  Ref<Image> ImageCurrency;
  Ref<Text> TextCurrency;
  gloop::CurrencyType CurrencyType = CurrencyType::Brain;
  // Where flying icons of this resource land.
  ObjectRef DuplicateCurrencyUnderLayer;
  Ref<SoundsControllerUI> _soundsController;

  bool AnimationUpdateCurrency = false;
  Transaction _transactionInfo;
  uint64_t _preValue = 0, _newValue = 0;

 private:
  void StopCountUp();
  uint64_t Stored() const;
  Connection _inventoryChanged;
};

}  // namespace gloop
