#include "game/income/AfkTimer.h"

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "game/core/TimeSystem.h"

namespace gloop {

namespace {
struct AfkTimerEvents {
  Event<int32_t> OpenGameEvent;
};
}  // namespace

Event<int32_t>& AfkTimer::OpenGameEvent(Engine& engine) { return engine.Service<AfkTimerEvents>().OpenGameEvent; }

void AfkTimer::LoadAfkTimer() {
  int32_t minutes = 0;
  KeyValueStore& store = engine().Store();
  // A text that is not a stored time is reported by GetTimeOfAbsence and counts as no absence.
  if (store.HasKey(EXIT_TIME))
    minutes = TimeSystem::GetTimeOfAbsence(store.GetString(EXIT_TIME), engine().Time()).value_or(0);
  OpenGameEvent(engine()).Raise(minutes);
  StartRoutine(SaveExitTime());
}

Routine AfkTimer::SaveExitTime() {
  for (;;) {
    engine().Store().SetString(EXIT_TIME, engine().Time().Now().ToRoundTripString());
    // Real time: a paused game is still a running game, not an absence.
    co_await WaitForSecondsRealtime(WaitTime);
  }
}

}  // namespace gloop
