// The compass and hint steps both tutorials take: the compass is lent to the tutorial zone until the
// first level-up and then given back to the base; the hint bobs over the button to press.
#pragma once

#include "engine/Fields.h"
#include "engine/Handle.h"

namespace gloop {

class Component;
class ITutorialCompass;

class TutorialGuide {
 public:
  // Within this many units of the tutorial zone the compass hides itself.
  static constexpr float kZoneRadius = 4.0f;

  static ITutorialCompass* FindCompass(const Component& tutorial, const ObjectRef& compass);
  // Remembers where the compass points, then points it at `zone`.
  void LendCompass(const Component& tutorial, const ObjectRef& compass, const ObjectRef& zone);
  // Points the compass at the base again, hiding within the base's sphere as the physics places it.
  void ReturnCompass(const Component& tutorial, const ObjectRef& compass) const;
  // Shows the tutorial element's own picture and the hint, and starts the element's bob.
  void ShowHint(Component& tutorial, const ObjectRef& clickImage, float distance, float duration);
  void StopHint(Component& tutorial) const;

 private:
  // Where the compass pointed before the tutorial took it.
  ObjectRef _playerBase;
  TweenId _bob;
};

}  // namespace gloop
