/*
 * Visits the words first, then the fields shared by graphics, then size and alignment, refusing an
 * alignment past LowerRight.
 */
#include "engine/ui/Text.h"

#include "engine/Fields.h"
#include "engine/ui/UiFields.h"

namespace gloop {

void Text::VisitFields(FieldVisitor& v) {
  v("text", _text);
  Graphic::VisitFields(v);
  v("fontSize", _fontSize, AtLeast(1));
  detail::VisitEnum(v, "alignment", _alignment, Alignment::LowerRight);
}

}  // namespace gloop
