// The floating experience label a pulled enemy shows ("12XP"), taken from the enemy panels canvas.
#pragma once

#include <cstdint>

namespace gloop {

class GameObject;

// Implemented by the panels of the HUD; the tentacles only take one and start it.
class IEnemyXPPanel {
 public:
  virtual ~IEnemyXPPanel() = default;
  // Shows `experience` followed by "XP" over `target`.
  virtual void Initialize(uint64_t experience, GameObject& target) = 0;
};

// The pool the game registry knows as EnemyXPPanelsHandler: a free label, or a new one.
class IEnemyXPPanelsHandler {
 public:
  virtual ~IEnemyXPPanelsHandler() = default;
  virtual IEnemyXPPanel* GetPanel() = 0;
};

}  // namespace gloop
