// Makes the slime's eyes blink: every AnimationTime seconds the eye texture flips for FlipTime seconds.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class Renderer;

class EyeFlipScript : public Component {
  GLOOP_COMPONENT(EyeFlipScript)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  float AnimationTime = 2.0f;
  float FlipTime = 2.0f;
  // The eyes' renderer; its own material carries "_Tile".
  Ref<Renderer> FlipMaterial;

 private:
  void SetTile(float value);
  float _animationTimer = 0.0f;
  bool _flipped = false;
};

}  // namespace gloop
