// The out-of-space effect over an enemy too heavy for the cargo's free room, and its pool.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/enemies/IEnemyPanels.h"

namespace gloop {

class DrawPanelOnEnemy;
class YoYoUIAnimation;

class EnemyEffectUIHandler : public Component, public IEnemyEffectUIHandler {
  GLOOP_COMPONENT(EnemyEffectUIHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  void ActivatePanel(GameObject& target) override;
  void PlayOutOfSpace() override;
  void DiactivatePanel() override;

  // The pool's mark: set by ActivatePanel, cleared by DiactivatePanel, and read by GetPanel to
  // pass over taken panels.
  bool _isUsed = false;
  // The pulsing cargo picture.
  Ref<YoYoUIAnimation> CargoImageHandler;
  Ref<DrawPanelOnEnemy> drawPanel;

 private:
  // Number of the latest PlayOutOfSpace; a delayed hide acts only while its own number still
  // equals it.
  uint64_t _plays = 0;
};

class EnemyPanelsEffectHandler : public Component, public IEnemyPanelsEffectHandler {
  GLOOP_COMPONENT(EnemyPanelsEffectHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  // Makes a new panel when none is free. The result still counts as free until it is activated.
  IEnemyEffectUIHandler* GetPanel() override;

  TemplateRef EnemyEffectUIHandlerTemplate;
  // Panels made up front, not an upper limit.
  int32_t _constCount = 30;
  // Plain pointers without ownership; the panels' objects are created as children of this one.
  std::vector<EnemyEffectUIHandler*> PanelsInfoController;

 private:
  EnemyEffectUIHandler& Create();
  void Fill();
  bool _filled = false;
};

}  // namespace gloop
