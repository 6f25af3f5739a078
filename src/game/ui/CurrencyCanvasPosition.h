// The HUD's resource boxes, so a flying icon finds the box of its resource.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/core/CurrencyType.h"

namespace gloop {

class CurrencyBoxHandler;
class Scene;

class CurrencyCanvasPosition : public Component {
  GLOOP_COMPONENT(CurrencyCanvasPosition)
 public:
  void VisitFields(FieldVisitor& v) override;
  // The first box of that resource, or none.
  CurrencyBoxHandler* Find(CurrencyType type) const;
  // The HUD's box of that resource anywhere in the scene, or none.
  static CurrencyBoxHandler* FindBox(const Scene& scene, CurrencyType type);

  std::vector<Ref<CurrencyBoxHandler>> Currencys;
  ObjectRef ParrentCurrencys;
};

}  // namespace gloop
