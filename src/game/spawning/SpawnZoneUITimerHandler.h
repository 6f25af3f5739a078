// The countdown text over an expiring zone: the seconds left of a period as "HH:MM:SS".
#pragma once

#include <string>

#include "engine/Component.h"

namespace gloop {

class SpawnZoneUITimerHandler : public Component {
  GLOOP_COMPONENT(SpawnZoneUITimerHandler)
 public:
  // Counts from the game time of the first call since the last reset.
  void UpdateTimer(float seconds);
  void SetDefaultState();
  // What the display reads; a text element shows it.
  const std::string& TimerText() const { return _text; }

 private:
  std::string _text = "00:00:00";
  double _start = 0.0;
  bool _started = false;
};

}  // namespace gloop
