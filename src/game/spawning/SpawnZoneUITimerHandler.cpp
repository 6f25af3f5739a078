#include "game/spawning/SpawnZoneUITimerHandler.h"

#include "engine/DateTime.h"
#include "engine/Engine.h"

namespace gloop {

void SpawnZoneUITimerHandler::UpdateTimer(float seconds) {
  double now = engine().Time().TimeAsDouble();
  if (!_started) {
    _started = true;
    _start = now;
  }
  _text = TimeSpan::FromSeconds(double(seconds) - (now - _start)).ToClockText();
}

void SpawnZoneUITimerHandler::SetDefaultState() {
  _text = "00:00:00";
  _started = false;
}

}  // namespace gloop
