/*
 * Opens and closes the window directly in its own overrides. The trait rows are set up in
 * OnInitialize and get fresh values at each opening.
 */
#include "game/ui/CharacteristicMenuHandler.h"

#include "game/ui/StatsInitializer.h"

namespace gloop {

void CharacteristicMenuHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  // The slot must exist before the next line binds the field to element 0.
  _windowObjects.resize(1);
  v("CharacteristicMenu", _windowObjects[0]);
  v("StatsInitializer", StatsInitializer);
}

void CharacteristicMenuHandler::OnInitialize() {
  if (auto* rows = StatsInitializer.Get()) rows->Initialize();
}

void CharacteristicMenuHandler::OpenWindow() {
  ActivateWindow = true;
  BlockTapsBehind();
  SetShown(true);
  if (auto* rows = StatsInitializer.Get()) rows->UpdateValues();
  ActivateCloseButton();
}

void CharacteristicMenuHandler::CloseWindow() {
  ActivateWindow = false;
  SetShown(false);
  ReleaseTapsBehind();
}

}  // namespace gloop
