// What every control a player can tap shares: whether it takes taps now, and what a tap does to it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace gloop {

class Selectable : public Component {
 public:
  // The control's own switch; canvas groups above can still turn it off (see IsInteractable).
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Interactable here and in every canvas group above, and active and enabled.
  bool IsInteractable() const;

  // A tap at `canvasPoint` landed on this control or on an element under it that passes taps up.
  // Does nothing and returns false while the control is not interactable.
  virtual bool OnTap(glm::vec2 canvasPoint) = 0;

  void VisitFields(FieldVisitor& v) override;

 protected:
  bool _interactable = true;
};

}  // namespace gloop
