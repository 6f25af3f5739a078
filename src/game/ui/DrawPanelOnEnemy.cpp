/*
 * Keeps panels over world objects by projecting the object's position plus an offset onto the
 * canvas in each LateUpdate. The enemy panel gets its target at run time through Initialize and
 * lets go of it in SetDefaultState, while the other panel's target comes from its data. Both
 * choose their camera with PanelCamera and move with PlaceOnScreen.
 */
#include "game/ui/DrawPanelOnEnemy.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render_model/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UpdateResourceEnemyPanel.h"

namespace gloop {

void DrawPanelOnEnemy::VisitFields(FieldVisitor& v) {
  v("HealthBarEnemy", HealthBarEnemy);
  v("_healthHp", _healthHp);
  v("Offset", Offset);
  v("UpdateResourceEnemyPanel", UpdateResourceEnemyPanel);
  v("MainCam", MainCam);
}

void DrawPanelOnNPC::VisitFields(FieldVisitor& v) {
  v("_target", _target);
  v("Offset", Offset);
  v("MainCam", MainCam);
}

bool PlaceOnScreen(GameObject& panel, const Camera* camera, glm::vec3 world) {
  auto* rect = panel.GetComponent<RectTransform>();
  Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!rect || !canvas || !camera) return false;
  // The conversion to two components drops the projected depth. On the early return above, the
  // panel keeps its last place.
  rect->SetCanvasPosition(glm::vec2(camera->WorldToScreenPoint(world, canvas->Size())));
  return true;
}

const Camera* PanelCamera(const Scene& scene, const Ref<Camera>& given) {
  if (const Camera* camera = given.Get()) return camera;
  // This search runs again on each call, so a panel without a wired camera searches the scene
  // every frame it follows something.
  return scene.FindComponent<Camera>();
}

void DrawPanelOnEnemy::Initialize(GameObject& target, const std::vector<Transaction>& resources) {
  // Only the id is kept. LateUpdate resolves it each frame and leaves the panel where it is when
  // no object is found.
  _target = target.Id();
  ResorcesList = resources;
  if (auto* yield = UpdateResourceEnemyPanel.Get()) yield->UpdateResourcePanel(ResorcesList);
  _init = true;
}

// Stops the following but does not hide the panel; switching the object off is left to the caller.
void DrawPanelOnEnemy::SetDefaultState() {
  _target = {};
  ResorcesList.clear();
  _init = false;
}

GameObject* DrawPanelOnEnemy::Target() const { return scene().Resolve(_target); }

void DrawPanelOnEnemy::SetHealthBarMax(float maxValue) {
  if (Slider* bar = HealthBarEnemy.Get()) bar->SetMaxValue(maxValue);
}

void DrawPanelOnEnemy::SetHealthBarValue(float value) {
  if (Slider* bar = HealthBarEnemy.Get()) bar->SetValue(value);
}

void DrawPanelOnEnemy::SetHealthText(const std::string& text) {
  if (Text* hp = _healthHp.Get()) hp->SetText(text);
}

void DrawPanelOnEnemy::LateUpdate() {
  if (!_init) return;
  GameObject* target = Target();
  if (!target) return;
  PlaceOnScreen(gameObject(), PanelCamera(scene(), MainCam), target->transform().Position() + Offset);
}

void DrawPanelOnNPC::LateUpdate() {
  GameObject* target = _target.Get(scene());
  if (!target) return;
  PlaceOnScreen(gameObject(), PanelCamera(scene(), MainCam), target->transform().Position() + Offset);
}

}  // namespace gloop
