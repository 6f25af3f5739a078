// The short guide: points the compass at the tutorial zone until the first level-up, then, at the
// next cargo unload, bobs a hint over the upgrade button and passes the player's tap on to it.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Handle.h"
#include "game/quests/TutorialGuide.h"

namespace gloop {

class Button;

class Tutorial : public Component {
  GLOOP_COMPONENT(Tutorial)
 public:
  // Stored (1) once the hint has been shown; the spelling is the one saved games carry.
  static constexpr std::string_view TutorailUpgrade = "TutorailUpgrade";

  // The button the tap on the hint presses.
  Ref<Button> target;
  // The hint's bob: seconds each way, and its height in pixels.
  float duration = 1.0f;
  float distane = 35.0f;
  ObjectRef clickImage;
  ObjectRef compass;
  ObjectRef spawner;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A tap on the hint: only once the hint step has begun.
  void OnPointerClick();

 private:
  void RestoreCompass();
  void HintStep();

  Connection _levelUp, _unloaded, _tapped;
  TutorialGuide _guide;
};

}  // namespace gloop
