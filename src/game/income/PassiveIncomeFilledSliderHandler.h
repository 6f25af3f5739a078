// The HUD gauge that shows how full a farm is.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Image;
class PassiveIncomeBackend;

class PassiveIncomeFilledSliderHandler : public Component {
  GLOOP_COMPONENT(PassiveIncomeFilledSliderHandler)
 public:
  // Gathered over capacity; 0 while nothing is gathered.
  void Refresh();

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override { _farmChanged.Reset(); }

 private:
  Ref<PassiveIncomeBackend> _backend;
  Ref<Image> _fill;
  Connection _farmChanged;
};

}  // namespace gloop
