/*
 * Counts an enabled object down in one-second steps and deactivates it at zero or on a tap; each
 * enabling starts again from the full time.
 */
#include "game/ads/AdsEvent.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace gloop {

void AdsEvent::OnEnable() {
  _timer = TimeToDisapear;
  if (Slider* bar = _progressBar.Get()) {
    bar->SetMaxValue(TimeToDisapear);
    bar->SetValue(TimeToDisapear);
  }
  m_Droped = 1;
  _routine = StartRoutine(Countdown());
}

void AdsEvent::OnDisable() {
  // Disabling stops the component's routines already; the handle is only forgotten here.
  _routine = {};
}

Routine AdsEvent::Countdown() {
  for (;;) {
    // Setting this field to anything but 1 ends the countdown without hiding the object.
    if (m_Droped != 1) co_return;
    // The decrement precedes the wait, so a time of 10 reaches zero on the tenth pass, after nine
    // waits.
    _timer -= 1.0f;
    if (Slider* bar = _progressBar.Get()) bar->SetValue(bar->Value() - 1.0f);
    if (_timer <= 0.0f) {
      m_Droped = 0;
      DisableThis();
      co_return;
    }
    co_await WaitForSeconds(1.0);
  }
}

void AdsEvent::Use() {
  Log::Info("Used");
  DisableThis();
}

void AdsEvent::DisableThis() { gameObject().SetActive(false); }

}  // namespace gloop
