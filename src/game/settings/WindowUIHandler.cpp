/*
 * Opens and closes a window in delayed steps. OpenWindow closes its rivals, waits, then shows the
 * objects and later enables the close button; CloseWindow marks the window closed at once and
 * hides it after DelayPreClose. Initialize, OpenWindow and CloseWindow each raise _openSerial, and
 * a delayed step runs only while the serial it captured is current, so the latest request wins.
 */
#include "game/settings/WindowUIHandler.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "game/settings/SoundsControllerUI.h"

namespace gloop {

void WindowUIHandler::VisitWindowFields(FieldVisitor& v) {
  v("ActivateWindow", ActivateWindow);
  v("DelayPreOpen", DelayPreOpen);
  v("DelayPreClose", DelayPreClose);
  v("_soundsController", _soundsController);
}

void WindowUIHandler::Awake() {
  if (Button* close = _closeButton.Get()) _closePressed = close->OnClick.Subscribe([this] { CloseWindow(); });
  if (Button* open = _openButton.Get()) _openPressed = open->OnClick.Subscribe([this] { OpenWindow(); });
}

void WindowUIHandler::OnDestroy() {
  _closePressed.Reset();
  _openPressed.Reset();
}

void WindowUIHandler::ShowObjects(bool shown) {
  for (const ObjectRef& ref : _windowObjects)
    if (GameObject* object = ref.Get(scene())) object->SetActive(shown);
  if (GameObject* blocker = _blocker.Get(scene())) blocker->SetActive(shown);
}

void WindowUIHandler::Initialize() {
  ActivateWindow = false;
  ++_openSerial;
  ShowObjects(false);
}

void WindowUIHandler::OpenWindow() {
  float delay = 0.0f;
  for (const Ref<WindowUIHandler>& ref : _anotherWindowsForDisable) {
    WindowUIHandler* other = ref.Get();
    if (!other || other == this || !other->ActivateWindow) continue;
    other->CloseWindow();
    // The windows close side by side, so the longest delay is enough: 0.3 and 0.5 give 0.5, not
    // 0.8.
    delay = std::max(delay, other->DelayPreClose);
  }
  uint64_t serial = ++_openSerial;
  Invoke(delay, [this, serial] {
    if (serial == _openSerial) ActivateWindowDelay();
  });
}

void WindowUIHandler::ActivateWindowDelay() {
  ActivateWindow = true;
  // Reads the serial without raising it, since this step belongs to the same opening. A close
  // before DelayPreOpen has passed makes it stale, and the button stays disabled.
  uint64_t serial = _openSerial;
  Invoke(DelayPreOpen, [this, serial] {
    if (serial == _openSerial) ActivateCloseButton();
  });
  ShowObjects(true);
  Shown.Raise();
  if (SoundsControllerUI* sounds = _soundsController.Get()) sounds->PlayWindowUIOpen();
}

void WindowUIHandler::CloseWindow() {
  ActivateWindow = false;
  uint64_t serial = ++_openSerial;
  Closing.Raise();
  if (Button* close = _closeButton.Get()) close->SetInteractable(false);
  // An open request that comes while the window is still closing wins: the late hide is dropped.
  Invoke(DelayPreClose, [this, serial] {
    if (serial == _openSerial) DiactivateWindow();
  });
  if (SoundsControllerUI* sounds = _soundsController.Get()) sounds->PlayWindowUIClose();
}

void WindowUIHandler::DiactivateWindow() { ShowObjects(false); }

void WindowUIHandler::ActivateCloseButton() {
  if (Button* close = _closeButton.Get()) close->SetInteractable(true);
}

}  // namespace gloop
