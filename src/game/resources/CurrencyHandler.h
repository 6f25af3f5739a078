// One amount on screen with its resource's icon: a price slot, a reward line, a cost in a window.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class Image;
class Text;

class CurrencyHandler : public Component {
  GLOOP_COMPONENT(CurrencyHandler)
 public:
  Ref<Image> ImageCurrency;
  Ref<Text> TextCurrency;

  void VisitFields(FieldVisitor& v) override;

  // Shows the amount and the inventory's icon for its resource (the image keeps its picture when
  // the art is missing or the resource is unknown).
  void Init(const Transaction& transaction);
  // Shows the new amount; the icon stays.
  void UpdateCurrencyValue(const Transaction& transaction);
  // Shows the amount, then pays it from the inventory; false when the inventory is short (nothing
  // is taken then).
  bool UpdateCurrency(const Transaction& transaction);

  const Transaction& Shown() const { return _transaction; }

 private:
  Transaction _transaction;
};

}  // namespace gloop
