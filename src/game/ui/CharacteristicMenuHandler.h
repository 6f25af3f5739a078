// The traits window: shown and hidden at once, without delays, sounds or fly-ins. It lists the
// slime's traits beyond the statistics window's (crit chance, experience, rewards, slowing, group
// attack, the allies' numbers), refreshed each time it shows.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class StatsInitializer;

class CharacteristicMenuHandler : public WindowUIHandler {
  GLOOP_COMPONENT(CharacteristicMenuHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  void OpenWindow() override;
  void CloseWindow() override;

  Ref<gloop::StatsInitializer> StatsInitializer;

 protected:
  void OnInitialize() override;
};

}  // namespace gloop
