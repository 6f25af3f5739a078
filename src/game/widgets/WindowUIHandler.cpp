/*
 * Runs a window's open and close cycle as chained delayed calls. OpenWindow closes the listed
 * windows and waits, then ActivateWindowDelay shows this one and schedules its close button;
 * CloseWindow schedules the hiding. `_openSerial` ties the steps together: an open, a close or
 * Initialize raises it, and a delayed call acts only while the number it captured is still
 * current, so the latest request wins. `_letThrough` hands the canvas groups changed on showing to
 * the release on hiding.
 */
#include "game/widgets/WindowUIHandler.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/widgets/PlayerAnimationHandler.h"
#include "game/widgets/SoundsControllerUI.h"

namespace gloop {

void WindowUIHandler::VisitWindowFields(FieldVisitor& v) {
  v("ActivateWindow", ActivateWindow);
  v("DelayPreOpen", DelayPreOpen);
  v("DelayPreClose", DelayPreClose);
  v("BlockBackGroundImage", BlockBackGroundImage);
  v("CloseWindowButton", CloseWindowButton);
  v("OpenWindowButton", OpenWindowButton);
  v("_anotherWindowsForDisable", _anotherWindowsForDisable);
  v("PlayerAnimationHandler", PlayerAnimationHandler);
  v("scrollRect", scrollRect);
  v("_soundsController", _soundsController);
}

void WindowUIHandler::Start() {
  if (Button* close = CloseWindowButton.Get()) _closePressed = close->OnClick.Subscribe([this] { CloseWindow(); });
  if (Button* open = OpenWindowButton.Get()) _openPressed = open->OnClick.Subscribe([this] { OpenWindow(); });
}

// Both handlers capture `this`, so the connections must end with the window, or a button that
// outlives it would call into a destroyed object.
void WindowUIHandler::OnDestroy() {
  _closePressed.Reset();
  _openPressed.Reset();
}

void WindowUIHandler::SetShown(bool shown) {
  for (const ObjectRef& ref : _windowObjects)
    if (GameObject* object = ref.Get(scene())) object->SetActive(shown);
  if (GameObject* blocker = BlockBackGroundImage.Get(scene())) blocker->SetActive(shown);
}

void WindowUIHandler::Initialize() {
  ActivateWindow = false;
  // Drops an open or hide still scheduled from before, which would otherwise act on the freshly
  // reset window.
  ++_openSerial;
  if (auto* animation = PlayerAnimationHandler.Get()) animation->DisableWindow();
  // A closed window's close button is off, so the first opening waits DelayPreOpen like every other.
  if (Button* close = CloseWindowButton.Get()) close->SetInteractable(false);
  SetShown(false);
  ReleaseTapsBehind();
  OnInitialize();
}

void WindowUIHandler::OpenWindow() {
  if (ScrollsToTopOnOpen())
    if (ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  float delay = 0.0f;
  for (const Ref<WindowUIHandler>& ref : _anotherWindowsForDisable) {
    WindowUIHandler* other = ref.Get();
    if (!other || other == this || !other->ActivateWindow) continue;
    other->CloseWindow();
    // The closings overlap, so the wait is the longest and not the sum: 0.3 and 0.5 give 0.5. With
    // none open it stays 0.
    delay = std::max(delay, other->DelayPreClose);
  }
  uint64_t serial = ++_openSerial;
  Invoke(delay, [this, serial] {
    if (serial == _openSerial) ActivateWindowDelay();
  });
}

void WindowUIHandler::ActivateWindowDelay() {
  ActivateWindow = true;
  // Read without raising: this step belongs to the request that scheduled it, and a later close
  // still cancels the button.
  uint64_t serial = _openSerial;
  Invoke(DelayPreOpen, [this, serial] {
    if (serial == _openSerial) ActivateCloseButton();
  });
  BlockTapsBehind();
  SetShown(true);
  if (auto* animation = PlayerAnimationHandler.Get()) animation->ActivateWindow();
  OnShown();
  Shown.Raise();
  if (SoundsControllerUI* sounds = _soundsController.Get()) sounds->PlayWindowUIOpen();
}

void WindowUIHandler::CloseWindow() {
  // IsOpen turns false at once, though the objects stay up until DelayPreClose has passed.
  // OpenWindow and CloseAllWindows therefore skip a window that is already closing.
  ActivateWindow = false;
  uint64_t serial = ++_openSerial;
  if (auto* animation = PlayerAnimationHandler.Get()) animation->DisableWindow();
  if (Button* close = CloseWindowButton.Get()) close->SetInteractable(false);
  OnClosing();
  Closing.Raise();
  // An open request that comes while the window is still closing wins: the late hide is dropped.
  Invoke(DelayPreClose, [this, serial] {
    if (serial == _openSerial) DiactivateWindow();
  });
  if (SoundsControllerUI* sounds = _soundsController.Get()) sounds->PlayWindowUIClose();
}

void WindowUIHandler::DiactivateWindow() {
  SetShown(false);
  ReleaseTapsBehind();
}

void WindowUIHandler::BlockTapsBehind() {
  GameObject* parent = gameObject().Parent();
  if (!parent) return;
  bool after = false;
  for (GameObject* sibling : parent->Children()) {
    if (sibling == &gameObject()) {
      after = true;
      continue;
    }
    // Only siblings later in the parent's order count: with children A, this window, B and C, just
    // B and C let taps through.
    if (!after || !sibling->GetComponent<RectTransform>()) continue;
    auto* group = sibling->GetComponent<CanvasGroup>();
    if (!group) group = sibling->AddComponent<CanvasGroup>();
    // A group that already lets taps through is not recorded, so the release never turns on
    // blocking this window did not turn off, and showing the window twice adds no duplicates.
    if (!group->BlocksRaycasts()) continue;
    group->SetBlocksRaycasts(false);
    _letThrough.push_back(RefTo(group));
  }
}

void WindowUIHandler::ReleaseTapsBehind() {
  for (const Ref<CanvasGroup>& ref : _letThrough)
    if (CanvasGroup* group = ref.Get()) group->SetBlocksRaycasts(true);
  // Emptied so that a second release, such as Initialize after a hide, changes nothing.
  _letThrough.clear();
}

void WindowUIHandler::ActivateCloseButton() {
  if (!ActivateWindow) return;
  if (Button* close = CloseWindowButton.Get()) close->SetInteractable(true);
}

float WindowUIHandler::CloseAllWindows(Scene& scene) {
  float delay = 0.0f;
  for (WindowUIHandler* window : scene.FindComponents<WindowUIHandler>(true)) {
    if (!window->ActivateWindow) continue;
    window->CloseWindow();
    delay = std::max(delay, window->DelayPreClose);
  }
  return delay;
}

}  // namespace gloop
