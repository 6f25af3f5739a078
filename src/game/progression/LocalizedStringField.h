// Lets a data file author a translated text reference as {"table": ..., "entry": ...}.
#pragma once

#include "engine/Fields.h"
#include "engine/localization/LocalizedString.h"

namespace gloop {

struct LocalizedStringField {
  LocalizedString& text;
  void VisitFields(FieldVisitor& v) {
    v("table", text.table);
    v("entry", text.entry);
  }
};

}  // namespace gloop
