// Sets the passive income window up each time it opens: cards and panel, then the farm's accrual.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class PassiveIncomeBackend;
class PassiveIncomeHandler;
class PassiveIncomeInitializer;
class ScrollRect;

class PassiveIncomeDataUI : public Component {
  GLOOP_COMPONENT(PassiveIncomeDataUI)
 public:
  void InitWindowWithData();

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override { _windowShown.Reset(); }

 private:
  Ref<PassiveIncomeInitializer> _initializer;
  Ref<PassiveIncomeBackend> _backend;
  Ref<ScrollRect> _scrollRect;
  // The window whose opening sets it up; without one, scene controls call InitWindowWithData.
  Ref<PassiveIncomeHandler> _window;
  Connection _windowShown;
};

}  // namespace gloop
