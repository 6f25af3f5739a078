// The statistics window: one row per statistic of the slime, refreshed each time it shows.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class StatsInitializer;

class StatsHandler : public WindowUIHandler {
  GLOOP_COMPONENT(StatsHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  Ref<gloop::StatsInitializer> StatsInitializer;

 protected:
  void OnInitialize() override;
  void OnShown() override;
};

}  // namespace gloop
