/*
 * Asks the control's own switch first, then its active state, and reads the group state only when
 * both hold.
 */
#include "engine/ui/Selectable.h"

#include "engine/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace gloop {

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && GroupStateOf(gameObject()).interactable;
}

void Selectable::VisitFields(FieldVisitor& v) { v("interactable", _interactable); }

}  // namespace gloop
