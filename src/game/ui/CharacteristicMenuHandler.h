// A bare window: shown and hidden at once, without delays, sounds or fly-ins.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class CharacteristicMenuHandler : public WindowUIHandler {
  GLOOP_COMPONENT(CharacteristicMenuHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  void OpenWindow() override;
  void CloseWindow() override;
};

}  // namespace gloop
