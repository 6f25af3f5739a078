// What the three quest windows add to the common window: one window object each, shown with the
// blocker, and no settling delays unless authored.
#pragma once

#include "game/widgets/WindowUIHandler.h"

namespace gloop {

class QuestWindow : public WindowUIHandler {
 public:
  QuestWindow() {
    DelayPreOpen = 0.0f;
    DelayPreClose = 0.0f;
  }

  // The object shown while the window is open.
  virtual GameObject* WindowObject() const = 0;

 protected:
  void SetShown(bool shown) override;
};

}  // namespace gloop
