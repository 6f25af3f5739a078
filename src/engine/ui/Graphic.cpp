/*
 * Multiplies the colour's own alpha by that of the canvas groups at each call, so 0.5 under a
 * group at 0.5 gives 0.25 while the stored colour stays as it was.
 */
#include "engine/ui/Graphic.h"

#include "engine/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace gloop {

float Graphic::EffectiveAlpha() const { return _color.w * GroupStateOf(gameObject()).alpha; }

void Graphic::VisitFields(FieldVisitor& v) {
  v("color", _color);
  v("raycastTarget", _raycastTarget);
}

}  // namespace gloop
