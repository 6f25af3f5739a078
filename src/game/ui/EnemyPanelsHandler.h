// The pool of info panels over targeted enemies: made up front when the scene starts, reused, and
// grown by one when every panel is taken.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/enemies/IEnemyPanels.h"

namespace gloop {

class DrawPanelOnEnemy;
class UpdateResourceImageEnemyPanel;
class UpdateResourceTextEnemyPanel;

// One pooled info panel: the picture panel (health bar, yield pictures) and the text panel (health
// percent, yield numbers), used and released together.
class PanelsInfoController : public IPanelsInfoController {
 public:
  PanelsInfoController(GameObject& imagePanel, GameObject& textPanel);
  void ActivatePanel(GameObject& target, const std::vector<Transaction>& resources) override;
  void DiactivatePanel() override;
  IDrawPanelOnEnemy* ImagePanel() override;
  IDrawPanelOnEnemy* TextPanel() override;
  bool _isUsed = false;

  UpdateResourceImageEnemyPanel* updateResourceImageEnemyPanel = nullptr;
  UpdateResourceTextEnemyPanel* updateResourceTextEnemyPanel = nullptr;
  DrawPanelOnEnemy* _imageDrawPanelOnEnemy = nullptr;
  DrawPanelOnEnemy* _textDrawPanelOnEnemy = nullptr;

 private:
  GameObject* _imagePanel;
  GameObject* _textPanel;
};

class EnemyPanelsHandler : public Component, public IEnemyPanelsHandler {
  GLOOP_COMPONENT(EnemyPanelsHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  IPanelsInfoController* GetPanel() override;

  TemplateRef PanelInfoImagesTemplate, PanelInfoTextsTemplate;
  int32_t _constCount = 30;
  std::vector<std::unique_ptr<gloop::PanelsInfoController>> PanelsInfoController;

 private:
  gloop::PanelsInfoController& Create();
  void Fill();
  bool _filled = false;
};

}  // namespace gloop
