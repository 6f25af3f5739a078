// What every full-screen window shares: closing the windows it replaces first, showing itself with
// its background blocker and sound, and a close button that only works once the window has settled.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Button;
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

  // Raised when the window is shown and when it starts to close; window contents that are rebuilt
  // on opening subscribe here.
  Event<> Shown;
  Event<> Closing;

  void Awake() override;
  void OnDestroy() override;

  bool ActivateWindow = false;
  float DelayPreOpen = 0.3f;
  float DelayPreClose = 0.3f;

 protected:
  // Derived windows list these under their own field names, after the shared ones.
  void VisitWindowFields(FieldVisitor& v);
  std::vector<ObjectRef> _windowObjects;
  ObjectRef _blocker;
  Ref<Button> _closeButton;
  Ref<Button> _openButton;  // optional: the HUD button that opens this window
  std::vector<Ref<WindowUIHandler>> _anotherWindowsForDisable;
  Ref<SoundsControllerUI> _soundsController;

 private:
  void ShowObjects(bool shown);

  Connection _closePressed, _openPressed;
  uint64_t _openSerial = 0;  // tells a late open or hide apart from the one it was scheduled for
};

}  // namespace gloop
