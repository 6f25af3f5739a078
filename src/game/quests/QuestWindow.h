// What the three quest windows share: opening closes the listed windows first and waits for them,
// then shows the window with its blocker and enables its close button after a delay; closing hides
// them after a delay. It stands where the game's common window base will go.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Button;
class ScrollRect;

class QuestWindow : public Component {
 public:
  // True while open: from the moment the window shows until a close is asked for.
  bool ActivateWindow = false;
  // Seconds from showing to the close button taking taps.
  float DelayPreOpen = 0.0f;
  // Seconds from a close request to the window's hiding.
  float DelayPreClose = 0.0f;
  ObjectRef BlockBackGroundImage;
  Ref<Button> CloseWindowButton;
  // An optional button that opens this window (the HUD's quest button, say).
  Ref<Button> OpenWindowButton;
  std::vector<Ref<QuestWindow>> _anotherWindowsForDisable;
  Ref<ScrollRect> scrollRect;

  // Set-up at scene start through the window initialiser: closed and hidden.
  virtual void Initialize();
  virtual void OpenWindow();
  virtual void CloseWindow();
  void ActivateWindowDelay();
  void DiactivateWindow();
  void ActivateCloseButton();

  // The object shown while the window is open.
  virtual GameObject* WindowObject() const = 0;

  // Wires the close and open buttons (their fields are set by then, from data or code).
  void Start() override;
  void OnDestroy() override;

 protected:
  void VisitWindowFields(FieldVisitor& v);
  // Extras of each window when it shows and when it closes.
  virtual void OnShown() {}
  virtual void OnClosing() {}
  void SetShown(bool shown);

 private:
  Connection _closeClicked, _openClicked;
};

}  // namespace gloop
