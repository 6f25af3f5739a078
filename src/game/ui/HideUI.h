// HUD helpers for recording and testing: a button that hides the interface and shows it again, the
// switch that offers that button, and the development-build badge.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Image;
class Text;

class HideUI : public Component {
  GLOOP_COMPONENT(HideUI)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override { _pressed.Reset(); }
  // Hidden: every listed object off and every listed picture switched off; pressed again, back.
  void OnClick();

  std::vector<ObjectRef> objects;
  std::vector<Ref<Image>> images;
  ObjectRef button;  // optional: the button that toggles
  bool _hidden = false;

 private:
  Connection _pressed;
};

// The twin the first screens use; it behaves the same.
class HIDE_UI : public HideUI {
  GLOOP_COMPONENT(HIDE_UI)
};

class TurnHideUiButton : public Component {
  GLOOP_COMPONENT(TurnHideUiButton)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;

  ObjectRef HideUiButton;
  bool IsTurnOn = false;
};

class DevProdUIHandler : public Component {
  GLOOP_COMPONENT(DevProdUIHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  Ref<Text> _text;
};

}  // namespace gloop
