// The exchanger's spot in the world: standing in it shows the button that opens the exchanger.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Button;

class ExchangerZone : public Component {
  GLOOP_COMPONENT(ExchangerZone)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override { _pressed.Reset(); }
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void OpenExchangerPanel();
  void CloseExchangerPanel();

  ObjectRef ExchangerOpenBtn;
  ObjectRef ExchangerPanel;

 private:
  Connection _pressed;
};

}  // namespace gloop
