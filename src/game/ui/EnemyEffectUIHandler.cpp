/*
 * Pools effect panels that follow an enemy and can pulse a cargo picture. GetPanel hands out a
 * free panel without reserving it: ActivatePanel marks it used and DiactivatePanel frees it, so a
 * caller must activate its panel before the next request. The pool fills once and grows by one
 * panel when all are taken.
 */
#include "game/ui/EnemyEffectUIHandler.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/DrawPanelOnEnemy.h"
#include "game/ui/YoYoUIAnimation.h"

namespace gloop {

void EnemyEffectUIHandler::VisitFields(FieldVisitor& v) {
  v("CargoImageHandler", CargoImageHandler);
  v("drawPanel", drawPanel);
}

void EnemyPanelsEffectHandler::VisitFields(FieldVisitor& v) {
  v("EnemyEffectUIHandlerTemplate", EnemyEffectUIHandlerTemplate);
  v("_constCount", _constCount);
}

void EnemyEffectUIHandler::ActivatePanel(GameObject& target) {
  _isUsed = true;
  // No yield on this panel: only the effect follows the enemy.
  if (DrawPanelOnEnemy* follow = drawPanel.Get()) follow->Initialize(target, {});
  gameObject().SetActive(true);
}

void EnemyEffectUIHandler::PlayOutOfSpace() {
  YoYoUIAnimation* pulse = CargoImageHandler.Get();
  if (!pulse) return;
  pulse->gameObject().SetActive(true);
  pulse->PlayYoYoEffect();
  // Each play takes a new number and its delayed hide remembers it. If play 2 starts before the
  // hide of play 1 is due, that hide finds 1 against 2 and does nothing, so the picture stays for
  // the whole second play.
  uint64_t play = ++_plays;
  Invoke(pulse->_durationShake, [this, play] {
    if (play != _plays) return;
    if (YoYoUIAnimation* picture = CargoImageHandler.Get()) picture->gameObject().SetActive(false);
  });
}

void EnemyEffectUIHandler::DiactivatePanel() {
  _isUsed = false;
  if (DrawPanelOnEnemy* follow = drawPanel.Get()) follow->SetDefaultState();
  gameObject().SetActive(false);
}

void EnemyPanelsEffectHandler::Start() { Fill(); }

void EnemyPanelsEffectHandler::Fill() {
  // Start and GetPanel both come here, in either order; the flag keeps the second one from filling
  // the pool twice.
  if (_filled) return;
  _filled = true;
  for (int32_t n = 0; n < _constCount; ++n) Create();
}

EnemyEffectUIHandler& EnemyPanelsEffectHandler::Create() {
  GameObject* made = EnemyEffectUIHandlerTemplate.IsNull() ? nullptr : engine().Instantiate(EnemyEffectUIHandlerTemplate, &gameObject());
  if (!made) {
    made = &scene().CreateObject("EnemyEffect", &gameObject());
    // PlaceOnScreen moves a panel through its RectTransform, so a bare object needs one to follow
    // anything.
    made->AddComponent<RectTransform>();
  }
  auto* panel = made->GetComponent<EnemyEffectUIHandler>();
  if (!panel) panel = made->AddComponent<EnemyEffectUIHandler>();
  // A follower wired in the template is kept. Otherwise one found on the object or its children is
  // used, and failing that a new one is added, so ActivatePanel has something to give the target
  // to.
  if (!panel->drawPanel) {
    DrawPanelOnEnemy* follow = made->GetComponentInChildren<DrawPanelOnEnemy>(true);
    if (!follow) follow = made->AddComponent<DrawPanelOnEnemy>();
    panel->drawPanel = Ref<DrawPanelOnEnemy>(&scene(), follow->Id(), follow);
  }
  made->SetActive(false);
  PanelsInfoController.push_back(panel);
  return *panel;
}

IEnemyEffectUIHandler* EnemyPanelsEffectHandler::GetPanel() {
  Fill();
  for (EnemyEffectUIHandler* panel : PanelsInfoController)
    if (!panel->_isUsed) return panel;
  return &Create();
}

}  // namespace gloop
