#include "engine/ui/Text.h"

#include "engine/Fields.h"
#include "engine/ui/UiFields.h"

namespace gloop {

void Text::VisitFields(FieldVisitor& v) {
  v("text", _text);
  Graphic::VisitFields(v);
  int lastGood = _fontSize;
  v("fontSize", _fontSize);
  if (_fontSize < 1) {
    v.Fail("fontSize", "a font size must be at least 1");
    _fontSize = lastGood;
  }
  detail::VisitEnum(v, "alignment", _alignment, Alignment::LowerRight);
}

}  // namespace gloop
