// An element that breathes between two scales: the timed reward's button while an offer waits.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Handle.h"

namespace gloop {

class ScalingLoopObjectAnimation : public Component {
  GLOOP_COMPONENT(ScalingLoopObjectAnimation)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Play();
  void Stop();
  bool IsPlaying() const;

  glm::vec3 MaxScale{1.1f};
  glm::vec3 MinScale{1.0f};
  float DurationMaxScale = 0.5f;
  float DurationMinScale = 0.5f;
  int32_t loop = -1;  // -1: endless
  bool PlayOnAwake = false;

 private:
  TweenId _sequence;
};

}  // namespace gloop
