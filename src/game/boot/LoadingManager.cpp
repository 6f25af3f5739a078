/*
 * Drives the boot sequence as a chain of reports: StartNext calls a step's Load, and the step's
 * LoadFinished either moves on to the next one or holds. A report carries no sender, so it is
 * credited to whichever step is current. Steps may report from inside Load, which nests these
 * calls, so state is set before Load is called. FixedUpdate runs apart from the chain, easing the
 * bar and polling the current step.
 */
#include "game/boot/LoadingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/GlobalPushEvent.h"
#include "game/boot/ILoadable.h"

namespace gloop {

// The cast goes sideways from the interface to the Component base of the same object, so it needs
// the run-time type.
std::string LoadingManager::NameOf(const ILoadable& step) {
  if (auto* c = dynamic_cast<const Component*>(&step)) return c->gameObject().Name() + " (" + std::string(c->TypeName()) + ")";
  return "boot step";
}

void LoadingManager::Start() {
  if (_started) return;
  _started = true;
  _loadables = gameObject().GetComponents<ILoadable>();
  // With the default priorities, ServicesLoading (10) runs before SerializationLoader (15), and
  // SceneLoader, at the int32_t maximum, goes last.
  std::stable_sort(_loadables.begin(), _loadables.end(),
                   [](const ILoadable* a, const ILoadable* b) { return a->GetPriority() < b->GetPriority(); });
  int64_t total = 0;
  for (const ILoadable* step : _loadables) total += step->GetWeight();
  totalWeight = int32_t(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  if (Slider* bar = progressSlider.Get()) {
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(float(std::max(0, totalWeight)));
    bar->SetValue(0.0f);
  }
  if (Button* retry = retryButton.Get()) _retryClicked = retry->OnClick.Subscribe([this] { Retry(); });
  // Must come before StartNext, since the first step may fail inside Load and its hold would be
  // wiped.
  SetHeld(false, {});
  StartNext();
}

void LoadingManager::StartNext() {
  ++lastIndex;
  if (lastIndex >= 0 && size_t(lastIndex) < _loadables.size()) {
    currentComponent = _loadables[size_t(lastIndex)];
    ShowDescription(currentComponent->GetDescription());
    // Nothing may follow this call except the return: a step that reports at once has already
    // moved currentComponent on.
    currentComponent->Load(*this);
    return;
  }
  currentComponent = nullptr;
  Log::Info("Adlume Initialization Finished");
  GlobalPushEvent::SendGameStartEvent(engine());
}

void LoadingManager::LoadFinished(bool isSuccessful) {
  if (!currentComponent) {
    Log::Warning("[Loading] A step reported after every step had finished; ignored");
    return;
  }
  ILoadable& step = *currentComponent;
  Log::Info("Loaded component " + NameOf(step));
  // Added in 64 bits and clamped, so the sum can't overflow.
  loadedWeight = int32_t(std::clamp<int64_t>(int64_t(loadedWeight) + step.GetWeight(), INT32_MIN, INT32_MAX));
  if (!isSuccessful) {
    std::string detail;
    if (auto* d = dynamic_cast<ILoadableFailureDetail*>(&step)) detail = d->GetFailureDetail();
    if (step.GetIsCritical()) {
      Log::Error("[Loading] Failed to load critical component. Error: " + step.GetErrorMessage());
      // The step reports again every fixed step in some cases; only a change of what is shown is news.
      std::string line = detail.empty() ? step.GetErrorMessage() : step.GetErrorMessage() + " " + detail;
      // A repeat of the same line is dropped, which keeps HoldChanged and the detail warning from
      // firing at every fixed step.
      if (!_held || line != _heldLine) {
        if (!detail.empty()) Log::Warning("[Loading] " + detail);
        SetHeld(true, line);
      }
      return;
    }
    Log::Error("[Loading] Failed to load non-critical component. Error: " + step.GetErrorMessage());
    if (!detail.empty()) Log::Warning("[Loading] " + detail);
  }
  if (_held) SetHeld(false, {});
  StartNext();
}

void LoadingManager::Retry() {
  if (!_held || !currentComponent) return;
  Log::Info("[Loading] Retrying " + NameOf(*currentComponent));
  // Cleared before Load, because a step that fails again at once sets the hold anew.
  SetHeld(false, {});
  ShowDescription(currentComponent->GetDescription());
  currentComponent->Load(*this);
}

void LoadingManager::ShowDescription(std::string text) {
  _description = std::move(text);
  if (Text* label = descriptionText.Get()) label->SetText(_description);
}

void LoadingManager::SetHeld(bool held, std::string line) {
  _held = held;
  _heldLine = std::move(line);
  if (Text* error = errorText.Get()) {
    error->SetText(_heldLine);
    error->gameObject().SetActive(held);
  }
  if (Button* retry = retryButton.Get()) retry->gameObject().SetActive(held);
  // Raised last, so listeners find the flag, the line and the widgets already updated.
  HoldChanged.Raise();
}

void LoadingManager::FixedUpdate() {
  // With 10 of 20 reported and the bar at 0, one step gives 0.5, shown as 2%.
  float value = _barValue + (float(loadedWeight) - _barValue) * kEasing;
  _barValue = std::clamp(value, 0.0f, std::max(0.0f, float(totalWeight)));
  // The bar clamps what it is given; the percentage is read back from it, as the screen shows it.
  if (Slider* bar = progressSlider.Get()) {
    bar->SetValue(_barValue);
    _barValue = bar->Value();
  }
  // A total of 0 shows 100% instead of dividing by zero.
  int percent = totalWeight > 0 ? int(std::floor(_barValue / float(totalWeight) * 100.0f)) : 100;
  _percentage = std::to_string(percent) + "%";
  if (Text* label = percentageText.Get()) label->SetText(_percentage);
  if (currentComponent) currentComponent->LocalUpdate();
}

}  // namespace gloop
