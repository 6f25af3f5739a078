#include "game/ui/CharacteristicMenuHandler.h"

namespace gloop {

void CharacteristicMenuHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  _windowObjects.resize(1);
  v("CharacteristicMenu", _windowObjects[0]);
}

void CharacteristicMenuHandler::OpenWindow() {
  ActivateWindow = true;
  BlockTapsBehind();
  SetShown(true);
  ActivateCloseButton();
}

void CharacteristicMenuHandler::CloseWindow() {
  ActivateWindow = false;
  SetShown(false);
  ReleaseTapsBehind();
}

}  // namespace gloop
