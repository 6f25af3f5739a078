// Camera shows: a queue of places the camera visits behind a walking guide while the slime is frozen
// and immune and the interface is hidden; level-ups visit and open the new level's doors this way.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/quests/QuestCameraShow.h"

namespace gloop {

class CameraTarget;
class Canvas;
class NavMeshAgent;
class SlimePlayerController;
class Vendor;
class VirtualCamera;

class CameraCommand : public Component, public IQuestgiverCameraShow {
  GLOOP_COMPONENT(CameraCommand)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Appends to the show queue, in order; places queued during a show are visited in the same show.
  void AddObject(GameObject& place);
  void AddObject(const std::vector<GameObject*>& places);
  // The main quest giver, then the slime.
  void ShowQuestgiver() override;
  // Raised at the end of every hand-back of control to the player (delegate EndAnimation).
  Event<>& OnEndAnimation() override { return _onEndAnimation; }

  // The show queue, first element the current place; destroyed places are skipped.
  std::vector<GameObject*> Queue() const;
  bool IsShowing() const { return _controlTaken; }

  glm::vec3 _distanceFromObject{0.0f, 8.0f, -2.5f};
  // Seconds at a door or a vendor.
  float timeExit = 3.0f;
  float shakeTime = 3.0f;
  float shakeMagnitude = 1.0f;
  int32_t temp_lvl = 1;

 private:
  void OnLevelUp();
  void QueueDoorsOfLevel(int32_t level);
  // Walks toward, dwells at and finally drops the first queued place.
  void ShowPlace(GameObject& place);
  bool GuideStandsAt(const glm::vec3& point) const;
  glm::vec3 WalkableNear(const glm::vec3& point) const;
  void SendGuide(const glm::vec3& point);
  glm::vec3 GuidePosition() const;
  void TakeControl();
  void GiveControlBack();
  bool InterfaceHidden() const;
  void DeveloperKeys();
  SlimePlayerController* Slime() const;
  GameObject* Player() const;
  VirtualCamera* Rig() const;

  ObjectRef mainCamera;
  Ref<NavMeshAgent> _agent;
  Ref<Canvas> _canvas;
  Ref<CameraTarget> _cameraTarget;
  Ref<Vendor> _mainQuestGiver;
  ObjectRef _playerTransform, _agentTransform;

  std::vector<ObjectId> _objects;
  float _timer = 0.0f;
  glm::vec3 tempTargetPos{0.0f};
  float tempTargetPosTimer = 0.0f;

  Event<> _onEndAnimation;
  Connection _onLevelUp;
  // Also stands for the interface's state when the scene has no canvas.
  bool _controlTaken = false;
  // The show froze the slime itself; a slime already frozen (dead) is left for its own respawn.
  bool _frozeSlime = false;
  bool _guideSent = false;
  glm::vec3 _guideDestination{0.0f};
};

}  // namespace gloop
