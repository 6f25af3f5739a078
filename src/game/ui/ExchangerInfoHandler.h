// The exchanger's authored table: give these resources, get those.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

struct ExchangeUIFilling {
  std::vector<Transaction> FromCurrency;  // what the player gives
  std::vector<Transaction> ToCurrency;    // what the player gets
  void VisitFields(FieldVisitor& v) {
    v("FromCurrency", FromCurrency);
    v("ToCurrency", ToCurrency);
  }
};

class ExchangerInfoHandler : public Component {
  GLOOP_COMPONENT(ExchangerInfoHandler)
 public:
  void VisitFields(FieldVisitor& v) override { v("exchangeUIFilling", exchangeUIFilling); }
  std::vector<ExchangeUIFilling> exchangeUIFilling;
};

}  // namespace gloop
