/*
 * Binds the reward window's object to slot 0, after making that slot.
 */
#include "game/ui/WindowRewardHandler.h"

namespace gloop {

void WindowRewardHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  _windowObjects.resize(1);
  v("RewardMenuObject", _windowObjects[0]);
}

}  // namespace gloop
