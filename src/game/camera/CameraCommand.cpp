#include "game/camera/CameraCommand.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/navigation/NavComponents.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render_model/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CameraTarget.h"
#include "game/camera/VirtualCamera.h"
#include "game/core/GameManager.h"
#include "game/player/SlimePlayerController.h"
#include "game/player/Vendor.h"
#include "game/progression/PlayerExperience.h"
#include "game/world/Door.h"
#include "game/world/DoorController.h"

namespace gloop {
namespace {

// Squared metres under which the guide counts as standing still or standing at its place.
constexpr float kSamePlace = 1e-10f;
// Seconds a guide may stand still on the way to the last place before the player gets control back.
constexpr float kStuckGuideSeconds = 5.0f;
// Share of the remaining way to the guide the camera object covers each frame.
constexpr float kCameraCatchUp = 0.125f;
// Metres from a place off the floor within which the guide stops at the nearest walkable point.
constexpr float kPlaceReach = 5.0f;

float Distance2(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d);
}

}  // namespace

void CameraCommand::VisitFields(FieldVisitor& v) {
  v("_distanceFromObject", _distanceFromObject);
  v("timeExit", timeExit, AtLeast(0));
  v("shakeTime", shakeTime, AtLeast(0));
  v("shakeMagnitude", shakeMagnitude);
  v("mainCamera", mainCamera);
  v("_agent", _agent);
  v("_canvas", _canvas);
  v("_cameraTarget", _cameraTarget);
  v("_mainQuestGiver", _mainQuestGiver);
  v("temp_lvl", temp_lvl);
  if (v.Dumping()) {
    v("_timer", _timer);
    v("tempTargetPosTimer", tempTargetPosTimer);
  }
}

void CameraCommand::Awake() { engine().Service<QuestCameraLink>().camera = this; }

void CameraCommand::OnDestroy() {
  _onLevelUp.Reset();
  QuestCameraLink& link = engine().Service<QuestCameraLink>();
  if (link.camera == this) link.camera = nullptr;
}

void CameraCommand::Start() {
  GameRegistry& registry = GameManager::Registry(engine());
  _playerTransform = registry.PlayerReference;
  if (NavMeshAgent* guide = _agent.Get()) _agentTransform.id = guide->gameObject().Id();
  if (registry.ExperienceSystem) _onLevelUp = registry.ExperienceSystem->OnLevelUp.Subscribe([this] { OnLevelUp(); });
}

SlimePlayerController* CameraCommand::Slime() const {
  return dynamic_cast<SlimePlayerController*>(GameManager::Registry(engine()).SlimePlayerController.Get());
}

GameObject* CameraCommand::Player() const {
  if (GameObject* slime = _playerTransform.Get(scene())) return slime;
  return GameManager::Registry(engine()).PlayerReference.Get(scene());
}

VirtualCamera* CameraCommand::Rig() const {
  GameObject* carrier = mainCamera.Get(scene());
  return carrier ? carrier->GetComponentInChildren<VirtualCamera>(true) : nullptr;
}

void CameraCommand::AddObject(GameObject& place) { _objects.push_back(place.Id()); }

void CameraCommand::AddObject(const std::vector<GameObject*>& places) {
  for (GameObject* place : places)
    if (place) AddObject(*place);
}

std::vector<GameObject*> CameraCommand::Queue() const {
  std::vector<GameObject*> out;
  for (ObjectId id : _objects)
    if (GameObject* place = scene().Resolve(id)) out.push_back(place);
  return out;
}

void CameraCommand::ShowQuestgiver() {
  if (Vendor* giver = _mainQuestGiver.Get()) AddObject(giver->gameObject());
  if (GameObject* slime = Player()) AddObject(*slime);
}

void CameraCommand::OnLevelUp() {
  if (const auto& experience = GameManager::Registry(engine()).ExperienceSystem) QueueDoorsOfLevel(experience->Level());
}

void CameraCommand::QueueDoorsOfLevel(int32_t level) {
  auto* doors = dynamic_cast<DoorController*>(GameManager::Registry(engine()).DoorController.Get());
  if (!doors) doors = scene().FindComponent<DoorController>(true);
  if (doors)
    for (Door* door : doors->GetDoorsByLvl(level)) AddObject(door->gameObject());
  if (GameObject* slime = Player()) AddObject(*slime);
}

void CameraCommand::Update() {
  // A place destroyed while queued (a vendor's room unloaded for good) is simply no longer visited.
  std::erase_if(_objects, [this](ObjectId id) { return scene().Resolve(id) == nullptr; });
  SlimePlayerController* slime = Slime();

  if (!_objects.empty()) {
    if (slime && slime->isAlive) {
      slime->DisablePlayer();
      _frozeSlime = true;
    }
    ShowPlace(*scene().Resolve(_objects.front()));
    Transform& self = transform();
    glm::vec3 goal = GuidePosition() + _distanceFromObject;
    self.SetPosition(self.Position() + (goal - self.Position()) * kCameraCatchUp);
  }

  if (_objects.empty() && InterfaceHidden()) {
    if (slime && !slime->isAlive && _frozeSlime) slime->EnablePlayer();
    _frozeSlime = false;
    GiveControlBack();
  }

  glm::vec3 guide = GuidePosition();
  bool guideStill = Distance2(guide, tempTargetPos) < kSamePlace;
  // Five seconds without movement in a row: still frames of earlier shows do not count.
  if (!guideStill) tempTargetPosTimer = 0.0f;
  if (_objects.size() > 1 && guideStill) {
    // A place the guide cannot walk to with more to show after it: the show gives it up and goes on,
    // opening a door as its visit would have, rather than holding the slime frozen for ever.
    tempTargetPosTimer += engine().Time().DeltaTime();
    if (tempTargetPosTimer >= kStuckGuideSeconds) {
      if (GameObject* place = scene().Resolve(_objects.front()))
        if (Door* door = place->GetComponent<Door>(); door && door->GetIsClosed()) door->Open();
      _objects.erase(_objects.begin());
      _guideSent = false;
      _timer = 0.0f;
      tempTargetPosTimer = 0.0f;
    }
  } else if (_objects.size() == 1 && guideStill) {
    tempTargetPosTimer += engine().Time().DeltaTime();
    // Back to the slime was the last leg: the camera is on the slime already, so the show ends.
    if (tempTargetPosTimer >= kStuckGuideSeconds && scene().Resolve(_objects.front()) == Player()) {
      if (CameraTarget* point = _cameraTarget.Get()) point->SnapToPlayer();
      _objects.clear();
      _guideSent = false;
      if (slime && !slime->isAlive && _frozeSlime) slime->EnablePlayer();
      _frozeSlime = false;
      GiveControlBack();
      tempTargetPosTimer = 0.0f;
    } else if (tempTargetPosTimer >= kStuckGuideSeconds) {
      if (CameraTarget* point = _cameraTarget.Get()) point->SnapToPlayer();
      GiveControlBack();
      tempTargetPosTimer = 0.0f;
    }
  }
  tempTargetPos = guide;

  DeveloperKeys();
}

void CameraCommand::DeveloperKeys() {
  const Input& input = engine().GetInput();
  if (input.GetKeyDown("O")) {
    QueueDoorsOfLevel(temp_lvl);
    ++temp_lvl;
  }
  if (input.GetKeyDown("P"))
    if (const auto& experience = GameManager::Registry(engine()).ExperienceSystem) experience->AddExpirience(1000);
}

glm::vec3 CameraCommand::GuidePosition() const {
  if (NavMeshAgent* guide = _agent.Get()) return guide->transform().Position();
  // Without a guide the camera jumps from place to place.
  if (!_objects.empty())
    if (GameObject* place = scene().Resolve(_objects.front())) return place->transform().Position();
  return transform().Position() - _distanceFromObject;
}

bool CameraCommand::GuideStandsAt(const glm::vec3& point) const {
  NavMeshAgent* guide = _agent.Get();
  return !guide || Distance2(guide->transform().Position(), point) < kSamePlace;
}

glm::vec3 CameraCommand::WalkableNear(const glm::vec3& point) const {
  // A place off the walkable floor (a door inside its frame's obstacle, a vendor behind a counter)
  // has no route to it at all; without this the guide would never set off and the show would hold
  // the slime frozen for good. A place on the floor is kept exactly.
  const NavGrid& grid = engine().Navigation().Grid();
  if (grid.IsWalkable(point)) return point;
  // A closed door stands between two rooms with floor on both sides: look on the guide's side, the
  // other one has no way to it until the door is open.
  glm::vec3 toGuide = GuidePosition() - point;
  toGuide.y = 0.0f;
  glm::vec3 probe = glm::length(toGuide) > 1e-3f ? point + glm::normalize(toGuide) * grid.CellSize() : point;
  std::optional<glm::vec3> floor = grid.SamplePosition(probe, kPlaceReach);
  return floor ? glm::vec3(floor->x, point.y, floor->z) : point;
}

void CameraCommand::SendGuide(const glm::vec3& point) {
  NavMeshAgent* guide = _agent.Get();
  if (!guide) return;
  // Planning a path every frame would cost a search per frame; the agent replans on its own when a
  // door opens the way.
  if (_guideSent && _guideDestination == point) return;
  guide->SetDestination(point);
  _guideSent = true;
  _guideDestination = point;
}

void CameraCommand::ShowPlace(GameObject& place) {
  TakeControl();
  glm::vec3 at = place.transform().Position();
  glm::vec3 destination = WalkableNear(glm::vec3(at.x, GuidePosition().y, at.z));
  SendGuide(destination);
  if (!GuideStandsAt(destination)) return;

  _timer += engine().Time().DeltaTime();
  if (Door* door = place.GetComponent<Door>()) {
    if (door->GetIsClosed()) {
      if (CameraShake* shake = CameraShake::Instance(engine())) shake->VirtCamShake(shakeMagnitude, shakeTime);
      door->Open();
    }
    if (_timer < timeExit) return;
    _timer = 0.0f;
    if (Animator* animation = place.GetComponentInChildren<Animator>()) animation->SetEnabled(false);
  } else if (Vendor* vendor = place.GetComponent<Vendor>()) {
    Animator* animation = vendor->gameObject().GetComponentInChildren<Animator>();
    if (animation) animation->SetBool("CompletQuest", true);
    if (_timer < timeExit) return;
    _timer = 0.0f;
    if (animation) animation->SetBool("CompletQuest", false);
  }
  _objects.erase(_objects.begin());
  _guideSent = false;
}

bool CameraCommand::InterfaceHidden() const {
  if (Canvas* canvas = _canvas.Get()) return !canvas->Enabled();
  return _controlTaken;
}

void CameraCommand::TakeControl() {
  NavMeshAgent* guide = _agent.Get();
  if (VirtualCamera* rig = Rig()) rig->SetFollow(guide ? &guide->gameObject() : nullptr);
  if (SlimePlayerController* slime = Slime()) slime->SetImmortal(true);
  if (CameraTarget* point = _cameraTarget.Get()) point->SetEnabled(false);
  if (guide) {
    guide->gameObject().SetParent(nullptr);
    guide->SetEnabled(true);
  }
  if (Canvas* canvas = _canvas.Get()) canvas->SetEnabled(false);
  _controlTaken = true;
}

void CameraCommand::GiveControlBack() {
  GameObject* slimeObject = Player();
  CameraTarget* point = _cameraTarget.Get();
  if (VirtualCamera* rig = Rig()) rig->SetFollow(point ? &point->gameObject() : slimeObject);
  if (SlimePlayerController* slime = Slime()) slime->SetImmortal(false);
  if (point) point->SetEnabled(true);
  if (NavMeshAgent* guide = _agent.Get()) {
    if (slimeObject) guide->gameObject().SetParent(slimeObject);
    guide->SetEnabled(false);
  }
  if (Canvas* canvas = _canvas.Get()) canvas->SetEnabled(true);
  _controlTaken = false;
  _guideSent = false;
  _onEndAnimation.Raise();
}

}  // namespace gloop
