/*
 * Sets the window's content up whenever the window reports that it is shown. The cards and the
 * panel are built first, and the backend then loads its state and accrues.
 */
#include "game/income/PassiveIncomeDataUI.h"

#include "engine/ui/ScrollRect.h"
#include "game/income/PassiveIncomeBackend.h"
#include "game/income/PassiveIncomeHandler.h"
#include "game/income/PassiveIncomeInitializer.h"

namespace gloop {

void PassiveIncomeDataUI::VisitFields(FieldVisitor& v) {
  v("_initializer", _initializer);
  v("_backend", _backend);
  v("_scrollRect", _scrollRect);
  v("_window", _window);
}

void PassiveIncomeDataUI::Awake() {
  if (PassiveIncomeHandler* window = _window.Get())
    _windowShown = window->Shown.Subscribe([this] { InitWindowWithData(); });
}

void PassiveIncomeDataUI::InitWindowWithData() {
  PassiveIncomeBackend* backend = _backend.Get();
  if (!backend) return;
  if (PassiveIncomeInitializer* initializer = _initializer.Get()) initializer->Initialize(*backend);
  // Init ends with an accrual that raises the backend's event. The panel subscribed during the
  // initializer's step, so it receives the loaded amounts straight away.
  backend->Init();
  if (ScrollRect* list = _scrollRect.Get()) list->SetVerticalNormalizedPosition(1.0f);
}

}  // namespace gloop
