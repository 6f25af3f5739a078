// What both tutorials are made of: the authored hint and compass parts, the compass lent to the
// tutorial zone until the first level-up and then given back to the base, and the hint that bobs
// over the button to press.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Handle.h"

namespace gloop {

class Button;

class TutorialGuide : public Component {
 public:
  // Within this many units of the tutorial zone the compass hides itself.
  static constexpr float kZoneRadius = 4.0f;

  // The button the tap on the hint presses.
  Ref<Button> target;
  // The hint's bob: seconds each way, and its height in pixels.
  float duration = 1.0f;
  float distane = 35.0f;
  ObjectRef clickImage;
  ObjectRef compass;
  // The tutorial zone the compass points at meanwhile.
  ObjectRef spawner;

  void VisitFields(FieldVisitor& v) override;

 protected:
  // A tap on the tutorial element calls OnPointerClick.
  void ListenForTaps();
  virtual void OnPointerClick() = 0;
  // Remembers where the compass points, then points it at the tutorial zone.
  void LendCompass();
  // Points the compass at the base again, hiding within the base's sphere as the physics places it.
  void ReturnCompass();
  // Shows the element's own picture and the hint, and starts the element's bob.
  void ShowHint();
  void StopHint();

  Connection _tapped;

 private:
  // Where the compass pointed before the tutorial took it.
  ObjectRef _playerBase;
  TweenId _bob;
};

}  // namespace gloop
