// The short "12XP" pop-up over an eaten enemy, and its pool (the registry's EnemyXPPanelsHandler).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/player/tentacles/IEnemyXPPanels.h"

namespace gloop {

class Camera;
class Text;

class EnemyExperiencePanel : public Component, public IEnemyXPPanel {
  GLOOP_COMPONENT(EnemyExperiencePanel)
 public:
  void VisitFields(FieldVisitor& v) override;
  // Placed once where the enemy is seen (it does not follow), grows for a second, then goes back.
  void Initialize(uint64_t experience, GameObject& target) override;

  static constexpr float kShowSeconds = 1.0f;
  bool _isUsed = false;
  glm::vec3 Offset{0.0f, 2.0f, 0.0f};
  Ref<Text> _textXP;
  Ref<Camera> MainCam;

 private:
  ObjectId _target;
  uint64_t _shows = 0;
};

class EnemyPanelsXPHandler : public Component, public IEnemyXPPanelsHandler {
  GLOOP_COMPONENT(EnemyPanelsXPHandler)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  IEnemyXPPanel* GetPanel() override;

  TemplateRef PanelInfoExperienceTemplate;
  int32_t _constCount = 30;
  std::vector<EnemyExperiencePanel*> PanelsInfoController;

 private:
  EnemyExperiencePanel& Create();
  void Fill();
  bool _filled = false;
};

}  // namespace gloop
