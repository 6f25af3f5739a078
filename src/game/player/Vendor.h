// A vendor in the world: its screen prompt shows while the slime touches it.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Fields.h"
#include "game/player/IInteract.h"

namespace gloop {

class Vendor : public Component, public IInteract {
  GLOOP_COMPONENT(Vendor)
 public:
  void VisitFields(FieldVisitor& v) override { v("uiElement", uiElement); }
  void Open() override { Show(true); }
  void Close() override { Show(false); }

  ObjectRef uiElement;

 private:
  void Show(bool shown) {
    if (GameObject* prompt = uiElement.Get(scene())) prompt->SetActive(shown);
  }
};

}  // namespace gloop
