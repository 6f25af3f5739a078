// Builds the exchanger window's cards from the table beside it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class ExchangerContentFiller;
class ScrollRect;

class ExchangerInitializer : public Component {
  GLOOP_COMPONENT(ExchangerInitializer)
 public:
  void VisitFields(FieldVisitor& v) override;
  // Rebuilds every card and scrolls the list to its top.
  void Initialize();

  ObjectRef ContentObject;
  TemplateRef ExchangerItemTemplate;
  Ref<ScrollRect> scrollRect;
  std::vector<ExchangerContentFiller*> _exchangersItem;
};

}  // namespace gloop
