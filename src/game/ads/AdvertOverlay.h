// The house advert on screen: a cover over the whole UI with a countdown and a close button, shown
// while the local ad network plays an advert.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace gloop {

class Engine;
class GameObject;

class AdvertOverlay : public Component {
  GLOOP_COMPONENT(AdvertOverlay)
 public:
  // The overlay of this run: one persistent object "AdvertOverlay" above every other canvas, made on
  // the first call. Scripts close an advert by pressing "AdvertOverlay/Panel/Close".
  static GameObject& Ensure(Engine& engine);

  void Start() override;
  // Follows the network: panel shown while an advert plays, the seconds left on the countdown.
  void Update() override;

  void VisitFields(FieldVisitor& v) override {
    v("panel", panel);
    v("countdownText", countdownText);
    v("closeButton", closeButton);
    v("advertButton", advertButton);
  }

  ObjectRef panel;
  Ref<Text> countdownText;
  Ref<Button> closeButton;
  // Tapping the advert itself.
  Ref<Button> advertButton;

 private:
  Connection _close, _click;
};

}  // namespace gloop
