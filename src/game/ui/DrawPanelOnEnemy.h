// A panel that follows an enemy on screen: its health bar, its health in percent and its yield.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Handle.h"
#include "game/core/Transaction.h"
#include "game/enemies/IEnemyPanels.h"

namespace gloop {

class Camera;
class GameObject;
class Slider;
class Text;
class UpdateResourceEnemyPanel;

// Where the camera sees `world` on the canvas of `panel`, depth 0; false without camera or canvas.
bool PlaceOnScreen(GameObject& panel, const Camera* camera, glm::vec3 world);
// The camera the panels look through: the given one, else the scene's first.
const Camera* PanelCamera(const Scene& scene, const Ref<Camera>& given);

class DrawPanelOnEnemy : public Component, public IDrawPanelOnEnemy {
  GLOOP_COMPONENT(DrawPanelOnEnemy)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Initialize(GameObject& target, const std::vector<Transaction>& resources) override;
  void SetHealthBarMax(float maxValue) override;
  void SetHealthBarValue(float value) override;
  void SetHealthText(const std::string& text) override;
  void SetDefaultState();
  void LateUpdate() override;

  GameObject* Target() const;
  bool Following() const { return _init; }

  Ref<Slider> HealthBarEnemy;
  Ref<Text> _healthHp;
  glm::vec3 Offset{0.0f, 2.0f, 0.0f};
  Ref<gloop::UpdateResourceEnemyPanel> UpdateResourceEnemyPanel;
  Ref<Camera> MainCam;
  std::vector<Transaction> ResorcesList;

 private:
  ObjectId _target;
  bool _init = false;
};

// A panel that follows any other object: a quest giver's marker, say.
class DrawPanelOnNPC : public Component {
  GLOOP_COMPONENT(DrawPanelOnNPC)
 public:
  void VisitFields(FieldVisitor& v) override;
  void LateUpdate() override;

  ObjectRef _target;
  glm::vec3 Offset{0.0f};
  Ref<Camera> MainCam;
};

}  // namespace gloop
