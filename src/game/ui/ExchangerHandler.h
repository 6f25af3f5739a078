// The exchanger: the fixed exchanges of one resource for another.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class ExchangerInitializer;

class ExchangerHandler : public WindowUIHandler {
  GLOOP_COMPONENT(ExchangerHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  Ref<gloop::ExchangerInitializer> ExchangerInitializer;

 protected:
  // The list keeps the player's place between openings.
  bool ScrollsToTopOnOpen() const override { return false; }
  void OnInitialize() override;
};

}  // namespace gloop
