// The floating panels an enemy shows over itself: its health bar and yield while a tentacle aims at
// it, the out-of-space effect when it is too heavy. The panel pools live on the enemy panels canvas.
#pragma once

#include <string>
#include <vector>

#include "game/core/Transaction.h"

namespace gloop {

class GameObject;

// One panel that follows an enemy on screen (health bar, health text, yield display). Implemented
// by a component, so enemies can hold it by reference.
class IDrawPanelOnEnemy {
 public:
  virtual ~IDrawPanelOnEnemy() = default;
  virtual void Initialize(GameObject& target, const std::vector<Transaction>& resources) = 0;
  virtual void SetHealthBarMax(float maxValue) = 0;
  virtual void SetHealthBarValue(float value) = 0;
  // "57%": the health text.
  virtual void SetHealthText(const std::string& text) = 0;
};

// One pooled info panel: an image panel (health bar, yield pictures) and a text panel (yield numbers).
// Owned by its pool, which outlives every use of it.
class IPanelsInfoController {
 public:
  virtual ~IPanelsInfoController() = default;
  virtual void ActivatePanel(GameObject& target, const std::vector<Transaction>& resources) = 0;
  virtual void DiactivatePanel() = 0;
  virtual IDrawPanelOnEnemy* ImagePanel() = 0;
  virtual IDrawPanelOnEnemy* TextPanel() = 0;
};

// The pool of info panels; the first free one, or a new one when all are used.
class IEnemyPanelsHandler {
 public:
  virtual ~IEnemyPanelsHandler() = default;
  virtual IPanelsInfoController* GetPanel() = 0;
};

// One out-of-space effect panel.
class IEnemyEffectUIHandler {
 public:
  virtual ~IEnemyEffectUIHandler() = default;
  virtual void ActivatePanel(GameObject& target) = 0;
  virtual void PlayOutOfSpace() = 0;
  virtual void DiactivatePanel() = 0;
};

class IEnemyPanelsEffectHandler {
 public:
  virtual ~IEnemyPanelsEffectHandler() = default;
  virtual IEnemyEffectUIHandler* GetPanel() = 0;
};

}  // namespace gloop
