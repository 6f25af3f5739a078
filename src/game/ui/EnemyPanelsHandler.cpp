/*
 * Pools pairs of panels, one for images and one for texts, that follow the same enemy. A
 * controller wraps each pair and switches both halves together. The handler owns the controllers,
 * while the panel objects are created under the handler's own object. A caller takes a pair with
 * GetPanel, starts it with ActivatePanel and gives it back with DiactivatePanel.
 */
#include "game/ui/EnemyPanelsHandler.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/DrawPanelOnEnemy.h"
#include "game/ui/UpdateResourceEnemyPanel.h"

namespace gloop {

void EnemyPanelsHandler::VisitFields(FieldVisitor& v) {
  v("PanelInfoImagesTemplate", PanelInfoImagesTemplate);
  v("PanelInfoTextsTemplate", PanelInfoTextsTemplate);
  v("_constCount", _constCount);
}
namespace {

// A copy of the template under `parent`, or a bare panel when there is none.
GameObject& MakePanel(Engine& engine, const TemplateRef& from, GameObject& parent, const char* name) {
  GameObject* panel = from.IsNull() ? nullptr : engine.Instantiate(from, &parent);
  if (!panel) {
    panel = &engine.GetScene().CreateObject(name, &parent);
    panel->AddComponent<RectTransform>();
  }
  // The controller uses its followers without a null check, so every panel must leave here with
  // one.
  if (!panel->GetComponentInChildren<DrawPanelOnEnemy>(true)) panel->AddComponent<DrawPanelOnEnemy>();
  panel->SetActive(false);
  return *panel;
}

}  // namespace

// Both panels must already carry a follower, as MakePanel ensures. The resource panels may be
// missing, in which case their pointers stay null.
PanelsInfoController::PanelsInfoController(GameObject& imagePanel, GameObject& textPanel)
    : _imagePanel(&imagePanel), _textPanel(&textPanel) {
  _imageDrawPanelOnEnemy = imagePanel.GetComponentInChildren<DrawPanelOnEnemy>(true);
  _textDrawPanelOnEnemy = textPanel.GetComponentInChildren<DrawPanelOnEnemy>(true);
  updateResourceImageEnemyPanel = imagePanel.GetComponentInChildren<UpdateResourceImageEnemyPanel>(true);
  updateResourceTextEnemyPanel = textPanel.GetComponentInChildren<UpdateResourceTextEnemyPanel>(true);
}

// Marks the pair as taken, which keeps GetPanel from handing it out again, and gives both halves
// the same target and resources. Until this call a pair from GetPanel still counts as free.
void PanelsInfoController::ActivatePanel(GameObject& target, const std::vector<Transaction>& resources) {
  _isUsed = true;
  _imagePanel->SetActive(true);
  _textPanel->SetActive(true);
  _imageDrawPanelOnEnemy->Initialize(target, resources);
  _textDrawPanelOnEnemy->Initialize(target, resources);
}

void PanelsInfoController::DiactivatePanel() {
  _isUsed = false;
  _imagePanel->SetActive(false);
  _textPanel->SetActive(false);
  _imageDrawPanelOnEnemy->SetDefaultState();
  // The text panel stops too: a hidden panel has nothing to follow.
  _textDrawPanelOnEnemy->SetDefaultState();
}

IDrawPanelOnEnemy* PanelsInfoController::ImagePanel() { return _imageDrawPanelOnEnemy; }
IDrawPanelOnEnemy* PanelsInfoController::TextPanel() { return _textDrawPanelOnEnemy; }

void EnemyPanelsHandler::Start() { Fill(); }

void EnemyPanelsHandler::Fill() {
  // Reached from Start and from each GetPanel, so only the first call may build the pairs.
  if (_filled) return;
  _filled = true;
  for (int32_t n = 0; n < _constCount; ++n) Create();
}

gloop::PanelsInfoController& EnemyPanelsHandler::Create() {
  GameObject& images = MakePanel(engine(), PanelInfoImagesTemplate, gameObject(), "PanelInfoImages");
  GameObject& texts = MakePanel(engine(), PanelInfoTextsTemplate, gameObject(), "PanelInfoTexts");
  // Each controller sits behind its own pointer, so those already handed out stay valid when the
  // list grows and moves its elements. The type is qualified because the list of the same name
  // hides it here.
  PanelsInfoController.push_back(std::make_unique<gloop::PanelsInfoController>(images, texts));
  return *PanelsInfoController.back();
}

IPanelsInfoController* EnemyPanelsHandler::GetPanel() {
  // An enemy targeted before the scene's first frame still finds the pool ready.
  Fill();
  // The first free pair in creation order wins. With 2 pairs made and both in use, a third request
  // falls through to Create, and the pool keeps 3 pairs from then on.
  for (auto& panel : PanelsInfoController)
    if (!panel->_isUsed) return panel.get();
  return &Create();
}

}  // namespace gloop
