#include "game/quests/QuestWindow.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace gloop {

void QuestWindow::VisitWindowFields(FieldVisitor& v) {
  v("DelayPreOpen", DelayPreOpen);
  v("DelayPreClose", DelayPreClose);
  v("BlockBackGroundImage", BlockBackGroundImage);
  v("CloseWindowButton", CloseWindowButton);
  v("OpenWindowButton", OpenWindowButton);
  v("_anotherWindowsForDisable", _anotherWindowsForDisable);
  v("scrollRect", scrollRect);
}

void QuestWindow::Start() {
  if (Button* close = CloseWindowButton.Get()) _closeClicked = close->OnClick.Subscribe([this] { CloseWindow(); });
  if (Button* open = OpenWindowButton.Get()) _openClicked = open->OnClick.Subscribe([this] { OpenWindow(); });
}

void QuestWindow::OnDestroy() {
  _closeClicked.Reset();
  _openClicked.Reset();
}

void QuestWindow::SetShown(bool shown) {
  if (GameObject* window = WindowObject()) window->SetActive(shown);
  if (GameObject* blocker = BlockBackGroundImage.Get(scene())) blocker->SetActive(shown);
}

void QuestWindow::Initialize() {
  ActivateWindow = false;
  // A closed window's close button is off, so the first opening waits DelayPreOpen like every other.
  if (Button* close = CloseWindowButton.Get()) close->SetInteractable(false);
  SetShown(false);
}

void QuestWindow::OpenWindow() {
  if (ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  float delay = 0.0f;
  for (const Ref<QuestWindow>& ref : _anotherWindowsForDisable) {
    QuestWindow* other = ref.Get();
    if (!other || other == this || !other->ActivateWindow) continue;
    other->CloseWindow();
    delay = std::max(delay, other->DelayPreClose);
  }
  Invoke(delay, [this] { ActivateWindowDelay(); });
}

void QuestWindow::ActivateWindowDelay() {
  ActivateWindow = true;
  Invoke(DelayPreOpen, [this] { ActivateCloseButton(); });
  SetShown(true);
  OnShown();
}

void QuestWindow::ActivateCloseButton() {
  // A window closed again before its delay ran out keeps its close button off.
  if (!ActivateWindow) return;
  if (Button* close = CloseWindowButton.Get()) close->SetInteractable(true);
}

void QuestWindow::CloseWindow() {
  ActivateWindow = false;
  if (Button* close = CloseWindowButton.Get()) close->SetInteractable(false);
  OnClosing();
  Invoke(DelayPreClose, [this] { DiactivateWindow(); });
}

void QuestWindow::DiactivateWindow() {
  // Opened again while the close delay ran: the late hide must not take the open window away.
  if (ActivateWindow) return;
  SetShown(false);
}

}  // namespace gloop
