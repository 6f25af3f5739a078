// Remembers when the game last ran and, when it starts, says how many minutes the player was away.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace gloop {

class Engine;

class AfkTimer : public Component {
  GLOOP_COMPONENT(AfkTimer)
 public:
  static constexpr float WaitTime = 5.0f;  // seconds between two writes of the exit time
  static constexpr std::string_view EXIT_TIME = "ExitTime";

  // AfkTimer.OpenGameEvent: minutes of absence, 0 at a first start.
  static Event<int32_t>& OpenGameEvent(Engine& engine);

  // Reports the absence and starts writing the exit time.
  void LoadAfkTimer();

  // The game scene's start is the moment the player is back.
  void Start() override { LoadAfkTimer(); }

 private:
  Routine SaveExitTime();
};

}  // namespace gloop
