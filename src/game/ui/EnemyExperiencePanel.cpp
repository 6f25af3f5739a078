/*
 * Shows pooled experience pop-ups that return to the pool by themselves. Initialize marks a panel
 * used, places it once, starts its growth and schedules the step that resets and hides it, so the
 * caller has nothing to hand back. The pool fills once, at Start or at the first request, and
 * grows when no panel is free.
 */
#include "game/ui/EnemyExperiencePanel.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/render_model/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/DrawPanelOnEnemy.h"

namespace gloop {

void EnemyExperiencePanel::VisitFields(FieldVisitor& v) {
  v("Offset", Offset);
  v("_textXP", _textXP);
  v("MainCam", MainCam);
}

void EnemyPanelsXPHandler::VisitFields(FieldVisitor& v) {
  v("PanelInfoExperienceTemplate", PanelInfoExperienceTemplate);
  v("_constCount", _constCount);
}

void EnemyExperiencePanel::Initialize(uint64_t experience, GameObject& target) {
  gameObject().SetActive(true);
  _isUsed = true;
  _target = target.Id();
  PlaceOnScreen(gameObject(), PanelCamera(scene(), MainCam), target.transform().Position() + Offset);
  if (Text* text = _textXP.Get()) text->SetText(std::to_string(experience) + "XP");
  KillTweens(engine(), gameObject());
  // Growth begins at the scale the panel has now: on a reused panel that is 1.5, left by the
  // delayed step below.
  TweenScale(engine(), gameObject(), glm::vec3(3.0f), kShowSeconds);
  uint64_t show = ++_shows;
  Invoke(kShowSeconds, [this, show] {
    // A panel initialized again before its second is over has a higher number by now, so the older
    // step must not hide the newer pop-up.
    if (show != _shows) return;
    KillTweens(engine(), gameObject());
    transform().SetLocalScale(glm::vec3(1.5f));
    _isUsed = false;
    // Everything is reset before the object is switched off, so the next GetPanel can hand it out
    // at once.
    _target = {};
    gameObject().SetActive(false);
  });
}

void EnemyPanelsXPHandler::Start() { Fill(); }

void EnemyPanelsXPHandler::Fill() {
  if (_filled) return;
  _filled = true;
  for (int32_t n = 0; n < _constCount; ++n) Create();
}

EnemyExperiencePanel& EnemyPanelsXPHandler::Create() {
  GameObject* made = PanelInfoExperienceTemplate.IsNull() ? nullptr : engine().Instantiate(PanelInfoExperienceTemplate, &gameObject());
  if (!made) {
    made = &scene().CreateObject("ExperiencePanel", &gameObject());
    made->AddComponent<RectTransform>();
    Text* text = made->AddComponent<Text>();
    auto* panel = made->AddComponent<EnemyExperiencePanel>();
    // A bare panel has no authored wiring, so its text is linked by hand; without the link
    // Initialize would show no number.
    panel->_textXP = Ref<Text>(&scene(), text->Id(), text);
  }
  auto* panel = made->GetComponent<EnemyExperiencePanel>();
  if (!panel) panel = made->AddComponent<EnemyExperiencePanel>();
  made->SetActive(false);
  PanelsInfoController.push_back(panel);
  return *panel;
}

IEnemyXPPanel* EnemyPanelsXPHandler::GetPanel() {
  Fill();
  // A panel is free again once its pop-up ends. With the default of 30 panels, a thirty-first
  // pop-up while all are showing adds one that stays in the pool.
  for (EnemyExperiencePanel* panel : PanelsInfoController)
    if (!panel->_isUsed) return panel;
  return &Create();
}

}  // namespace gloop
