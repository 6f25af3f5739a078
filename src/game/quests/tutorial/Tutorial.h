// The short guide: points the compass at the tutorial zone until the first level-up, then, at the
// next cargo unload, bobs a hint over the upgrade button and passes the player's tap on to it.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Handle.h"

namespace gloop {

class Button;
class ITutorialCompass;

class Tutorial : public Component {
  GLOOP_COMPONENT(Tutorial)
 public:
  // Stored (1) once the hint has been shown; the spelling is the one saved games carry.
  static constexpr std::string_view TutorailUpgrade = "TutorailUpgrade";
  // Within this many units of the tutorial zone the compass hides itself.
  static constexpr float kZoneRadius = 4.0f;

  // The button the tap on the hint presses.
  Ref<Button> target;
  // The hint's bob: seconds each way, and its height in pixels.
  float duration = 1.0f;
  float distane = 35.0f;
  ObjectRef clickImage;
  ObjectRef compass;
  ObjectRef spawner;
  // Runtime: where the compass pointed before the tutorial took it.
  ObjectRef playerBase;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A tap on the hint: only once the hint step has begun.
  void OnPointerClick();

 private:
  ITutorialCompass* Compass() const;
  void RestoreCompass();
  void HintStep();
  void StartBob();

  Connection _levelUp, _unloaded, _tapped;
  TweenId _bob;
};

}  // namespace gloop
