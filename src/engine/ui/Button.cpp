/*
 * Checks that the control is interactable before raising OnClick, so a refused press reaches no
 * listener.
 */
#include "engine/ui/Button.h"

namespace gloop {

bool Button::Press() {
  if (!IsInteractable()) return false;
  OnClick.Raise();
  return true;
}

}  // namespace gloop
