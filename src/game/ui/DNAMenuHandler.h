// The DNA menu: the upgrade shop paid in DNA. Its handle button rests while the menu is open.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class DNAMenuHandler : public WindowUIHandler {
  GLOOP_COMPONENT(DNAMenuHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  Ref<Button> handleButton;

 protected:
  void OnShown() override;
  void OnClosing() override;
};

}  // namespace gloop
