// One decorative element of a window: flies to its place when the window opens, shakes, and goes
// back when the window closes.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/StoredRotation.h"
#include "engine/tween/Ease.h"

namespace gloop {

enum class TypeAnim : int32_t { MoveAndShakeNow = 0, MoveAndShakeDelay = 1, MoveAndShakeAndRotation = 2, Move = 3, Shake = 4 };

class ShakeObjectAnimation : public Component {
  GLOOP_COMPONENT(ShakeObjectAnimation)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  // Fly in, by kind, then shake.
  void Init();
  // Fly out: back to the remembered place and scale over 0.2 s.
  void SetDefaultState();

  TypeAnim _typeAnim = TypeAnim::MoveAndShakeNow;
  glm::vec2 _targetMove{0.0f};
  float _delayAnimation = 0.0f;
  float _duration = 0.5f;
  float _durationShake = 0.3f;
  float _durationRotation = 0.5f;
  Ease _moveType = Ease::OutQuad;
  Ease _scaleType = Ease::OutQuad;
  Ease _rotationType = Ease::Linear;
  float _multiplexShake = 10.0f;
  int32_t _vibrato = 5;
  float _randomness = 1.0f;
  bool _snapping = false;
  bool _fadeOut = true;
  float _doScale = 1.0f;

  // Remembered when created.
  glm::vec2 _shakeDirection{0.0f};
  glm::vec3 _oldScale{1.0f};
  glm::vec2 _oldAnchoredPosition{0.0f};
  StoredRotation _oldRotation;

 private:
  // The resting place is taken once, the first time the element is alive or animated.
  void Remember();
  void Shake();
  void Kill();
  uint64_t _sequence = 0;
  bool _remembered = false;
};

}  // namespace gloop
