// Draws the eye to a quest button while one of its quests waits for its reward: a shake every few
// seconds until the reward is claimed.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class BasicQuestSO;

class QuestAnimationHandler : public Component {
  GLOOP_COMPONENT(QuestAnimationHandler)
 public:
  std::vector<AssetRef<BasicQuestSO>> quests;
  // The elements that shake.
  std::vector<ObjectRef> shakeObjectAnimations;
  // Seconds between two shakes.
  float TimeToEffect = 2.0f;
  // One shake: seconds, and its strength in pixels (units for objects outside a canvas).
  float _durationShake = 0.5f;
  float _shakeStrength = 10.0f;

  void VisitFields(FieldVisitor& v) override;

  void Update() override;

  bool IsShaking() const { return _startAnimation; }
  int ShakesStarted() const { return _shakesStarted; }

 private:
  bool AnyDone() const;
  void Shake();

  bool _startAnimation = false;
  float _currentTime = 0.0f;
  int _shakesStarted = 0;
};

}  // namespace gloop
