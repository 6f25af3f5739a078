// A pulsing picture: the out-of-space cargo over a heavy enemy, the marker of an available upgrade.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Handle.h"

namespace gloop {

enum class TypeOfYoYoEffects : int32_t { SimpleYoYoEffects = 0, LoopsDelayYoYoEffect = 1 };

class YoYoUIAnimation : public Component {
  GLOOP_COMPONENT(YoYoUIAnimation)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  // Does nothing while a pulse runs.
  void PlayYoYoEffect();
  // Stops the pulse and puts the picture back to its scale.
  void SetDefaultStateSequence();

  TypeOfYoYoEffects typeOfAnim = TypeOfYoYoEffects::SimpleYoYoEffects;
  bool _animExist = false;
  float _durationShake = 0.5f;
  glm::vec3 _shakeDirection{0.2f};
  int32_t _vibrato = 10;
  float _elasticity = 1.0f;
  int32_t _countLoops = 3;
  glm::vec3 _shakeDirectionOld{1.0f};

 private:
  void Remember();
  bool _remembered = false;
  TweenId _sequence, _firstYoYoEffectSequence;
};

}  // namespace gloop
