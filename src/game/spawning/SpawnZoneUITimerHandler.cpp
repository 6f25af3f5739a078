/*
 * Turns a period in seconds into a falling clock text. The first UpdateTimer call after a reset
 * fixes the start time and later calls subtract what has passed since, so the caller passes the
 * whole period each time, not the rest of it.
 */
#include "game/spawning/SpawnZoneUITimerHandler.h"

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace gloop {

void SpawnZoneUITimerHandler::VisitFields(FieldVisitor& v) { v("_timerText", _timerText); }

void SpawnZoneUITimerHandler::Awake() {
  if (!_timerText)
    if (Text* text = gameObject().GetComponentInChildren<Text>(true)) _timerText = RefTo(text);
}

void SpawnZoneUITimerHandler::UpdateTimer(float seconds) {
  double now = engine().Time().TimeAsDouble();
  if (!_started) {
    _started = true;
    _start = now;
  }
  // With 90 seconds given and 30 gone since the first call, this shows 60 seconds.
  Show(TimeSpan::FromSeconds(double(seconds) - (now - _start)).ToClockText());
}

void SpawnZoneUITimerHandler::SetDefaultState() {
  Show("00:00:00");
  _started = false;
}

void SpawnZoneUITimerHandler::Show(std::string text) {
  _text = std::move(text);
  if (Text* element = _timerText.Get()) element->SetText(_text);
}

}  // namespace gloop
