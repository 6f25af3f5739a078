/*
 * Makes the handle button unresponsive once the window is shown and responsive again when closing
 * begins; an unwired button is simply passed over.
 */
#include "game/ui/DNAMenuHandler.h"

#include "engine/ui/Button.h"

namespace gloop {

void DNAMenuHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  _windowObjects.resize(1);
  v("DNAPanel", _windowObjects[0]);
  v("handleButton", handleButton);
}

void DNAMenuHandler::OnShown() {
  if (Button* handle = handleButton.Get()) handle->SetInteractable(false);
}

void DNAMenuHandler::OnClosing() {
  if (Button* handle = handleButton.Get()) handle->SetInteractable(true);
}

}  // namespace gloop
