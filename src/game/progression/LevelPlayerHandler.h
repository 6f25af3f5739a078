// The level bar of the HUD: the player's level, the points toward the next one, and a bar that
// glides toward them.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class PlayerExperience;
class Slider;
class Text;

class LevelPlayerHandler : public Component {
  GLOOP_COMPONENT(LevelPlayerHandler)
 public:
  Ref<Slider> _sliderLvl;
  Ref<Text> _textExp, _textLvl;
  // Shown while the bar is at least this full, in percent.
  ObjectRef _backWord;
  int32_t _procentEnableBackWord = 80;

  void VisitFields(FieldVisitor& v) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Points added: the bar's range, the points text and the back word.
  void ChangeExp();
  // A level-up: as ChangeExp, and the level text.
  void UpdateLvl();

 private:
  PlayerExperience* _experience = nullptr;
  Connection _onChangeExp, _onLevelUp;
};

}  // namespace gloop
