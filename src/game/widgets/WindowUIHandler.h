// What every full-screen window shares: closing the windows it replaces first, showing itself with
// its background blocker, fly-in elements and sound, and a close button that only works once the
// window has settled; closing reverses it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Button;
class CanvasGroup;
class GameObject;
class PlayerAnimationHandler;
class Scene;
class ScrollRect;
class SoundsControllerUI;

class WindowUIHandler : public Component {
 public:
  // Puts the window into its closed state, as the scene's UI set-up does for every window.
  virtual void Initialize();
  // Closes every listed window that is open, waits for the slowest of them, then shows this one.
  virtual void OpenWindow();
  virtual void CloseWindow();

  void ActivateWindowDelay();
  void DiactivateWindow();
  void ActivateCloseButton();

  bool IsOpen() const { return ActivateWindow; }

  // Closes every open window of the scene (the death screen clears the screen this way). Returns the
  // longest closing delay among them.
  static float CloseAllWindows(Scene& scene);

  // Raised when the window is shown and when it starts to close; window contents that are rebuilt
  // on opening subscribe here.
  Event<> Shown;
  Event<> Closing;

  void Start() override;
  void OnDestroy() override;

  bool ActivateWindow = false;
  // Seconds from showing to the close button taking taps.
  float DelayPreOpen = 0.3f;
  // Seconds from a close request to the window's hiding.
  float DelayPreClose = 0.3f;
  ObjectRef BlockBackGroundImage;
  Ref<Button> CloseWindowButton;
  // Optional: the HUD button that opens this window.
  Ref<Button> OpenWindowButton;
  std::vector<Ref<WindowUIHandler>> _anotherWindowsForDisable;
  Ref<gloop::PlayerAnimationHandler> PlayerAnimationHandler;
  Ref<ScrollRect> scrollRect;
  Ref<SoundsControllerUI> _soundsController;

 protected:
  // The shared fields; derived windows add their own after these.
  void VisitWindowFields(FieldVisitor& v);
  // While the window is shown, what comes after its group in the HUD (the later windows' buttons)
  // lets taps through, so the blocker under them takes every tap outside the window; hidden, they
  // take taps again.
  void BlockTapsBehind();
  void ReleaseTapsBehind();
  // Shows or hides the window's own objects and the blocker.
  virtual void SetShown(bool shown);
  // The window objects a derived window names under its own field names.
  std::vector<ObjectRef> _windowObjects;
  // Whether opening scrolls the window's list back to its top.
  virtual bool ScrollsToTopOnOpen() const { return true; }
  // Extras of each window at set-up, when shown and when it starts closing.
  virtual void OnInitialize() {}
  virtual void OnShown() {}
  virtual void OnClosing() {}

 private:
  Connection _closePressed, _openPressed;
  uint64_t _openSerial = 0;  // tells a late open or hide apart from the one it was scheduled for
  std::vector<Ref<CanvasGroup>> _letThrough;  // the groups switched to let taps through
};

}  // namespace gloop
