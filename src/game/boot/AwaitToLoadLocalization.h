// Keeps the settings window up until the first language has been applied, then steps aside.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class AwaitToLoadLocalization : public Component {
  GLOOP_COMPONENT(AwaitToLoadLocalization)
 public:
  void Awake() override;
  void OnDestroy() override { _languageChanged.Reset(); }

  void VisitFields(FieldVisitor& v) override { v("_seetingMenu", _seetingMenu); }

  ObjectRef _seetingMenu;

 private:
  Connection _languageChanged;
};

}  // namespace gloop
