// A side-event object in the world: it vanishes by itself after its countdown or when tapped.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/WorldTap.h"
#include "engine/ui/Slider.h"

namespace gloop {

class AdsEvent : public Component, public IWorldTapTarget {
  GLOOP_COMPONENT(AdsEvent)
 public:
  void OnEnable() override;
  void OnDisable() override;
  // A tap on the object.
  void Use();
  void OnWorldTap() override { Use(); }
  void DisableThis();

  float Timer() const { return _timer; }

  void VisitFields(FieldVisitor& v) override {
    v("TimeToDisapear", TimeToDisapear);
    v("_progressBar", _progressBar);
  }

  float TimeToDisapear = 10.0f;
  // Optional: the countdown bar over the object.
  Ref<Slider> _progressBar;
  int32_t m_Droped = 0;

 private:
  Routine Countdown();
  float _timer = 0.0f;
  RoutineId _routine;
};

}  // namespace gloop
