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


class Tutorial : public TutorialGuide {
  GLOOP_COMPONENT(Tutorial)
 public:
  // Stored (1) once the hint has been shown; the spelling is the one saved games carry.
  static constexpr std::string_view TutorailUpgrade = "TutorailUpgrade";


  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A tap on the hint: only once the hint step has begun.
  void OnPointerClick() override;

 private:
  void RestoreCompass();
  void HintStep();

  Connection _levelUp, _unloaded;
};

}  // namespace gloop
