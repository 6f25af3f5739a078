// A control that does one thing when pressed: open a window, buy, close, claim.
#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace gloop {

class Button : public Selectable {
  GLOOP_COMPONENT(Button)
 public:
  // Raises OnClick when the button is interactable; returns whether it did.
  bool Press();
  bool OnTap(glm::vec2) override { return Press(); }

  Event<> OnClick;
};

}  // namespace gloop
