// The settings window.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class SettingsMenuHandler : public WindowUIHandler {
  GLOOP_COMPONENT(SettingsMenuHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace gloop
