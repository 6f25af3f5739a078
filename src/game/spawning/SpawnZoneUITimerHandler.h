// The countdown text over an expiring zone: the seconds left of a period as "HH:MM:SS".
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class Text;

class SpawnZoneUITimerHandler : public Component {
  GLOOP_COMPONENT(SpawnZoneUITimerHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  // An unwired handler shows its countdown on the text element of its own object.
  void Awake() override;

  // Counts from the game time of the first call since the last reset.
  void UpdateTimer(float seconds);
  void SetDefaultState();
  const std::string& TimerText() const { return _text; }

  // The text element that shows the countdown.
  Ref<Text> _timerText;

 private:
  void Show(std::string text);

  std::string _text = "00:00:00";
  double _start = 0.0;
  bool _started = false;
};

}  // namespace gloop
