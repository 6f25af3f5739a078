// Makes side-event objects appear in the world now and then, picked at random by weight.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Routine.h"

namespace gloop {

struct EventStruct {
  ObjectRef Event;
  int32_t Weight = 0;

  void VisitFields(FieldVisitor& v) {
    v("Event", Event);
    v("Weight", Weight, AtLeast(0));
  }
};

class SideEventsManager : public Component {
  GLOOP_COMPONENT(SideEventsManager)
 public:
  // Starts the draw routine, which runs as long as the manager does.
  void Start() override;

  // An index into _events by weight; `u` is the uniform draw in [0, 1].
  int GetRandomValue();
  static int PickByWeight(const std::vector<int32_t>& weights, float u);

  void VisitFields(FieldVisitor& v) override {
    v("_events", _events);
    v("TimeToFallEvents", TimeToFallEvents, AtLeast(0));
  }

  std::vector<EventStruct> _events;
  float TimeToFallEvents = 60.0f;

 private:
  Routine Draw();
};

}  // namespace gloop
