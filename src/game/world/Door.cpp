/*
 * Opens a location's door by player level and remembers it in the key-value store. Awake builds
 * the key that the other steps read and write, so it must run before them. OnEnable reopens a door
 * stored as open, and Start opens one that is still closed although its level is reached; both go
 * straight to OpenDoor, while Open announces the new location first. The trigger handlers touch
 * the panel only while the door is closed.
 */
#include "game/world/Door.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/navigation/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Animator.h"
#include "game/ads/GlobalPushEvent.h"
#include "game/core/GameManager.h"
#include "game/progression/LocalizedStringField.h"
#include "game/progression/PlayerExperience.h"
#include "game/world/DefaultDoorPanel.h"
#include "game/world/WorldEvents.h"

namespace gloop {

void Door::VisitFields(FieldVisitor& v) {
  v("lvl", lvl, InRange(-1, 1000));
  LocalizedStringField description{_description}, descriptionLvl{_descriptionLvl};
  v("_description", description);
  v("_descriptionLvl", descriptionLvl);
  v("_defaultUiPanel", _defaultUiPanel);
  v("animator", animator);
  v("keyRoom", keyRoom);
  v("_vendor", _vendor);
  v("_room", _room);
  if (v.Dumping()) v("_isClosed", _isClosed);
}

int32_t Door::PlayerLevel() const {
  const auto& experience = GameManager::Registry(engine()).ExperienceSystem;
  // Without an experience system the level counts as 0, so doors of level 1 and up stay closed.
  return experience ? experience->Level() : 0;
}

void Door::EnableAnimator() {
  if (Animator* a = animator.Get()) a->SetEnabled(true);
}

void Door::ShowPanel(bool shown) {
  if (GameObject* panel = _defaultUiPanel.Get(scene())) panel->SetActive(shown);
}

// Name "Door" with `keyRoom` 3 gives "Room Door3". Renaming the object changes the key, and the
// value saved under the old one is no longer found.
void Door::Awake() { _storeRoomKey = "Room " + gameObject().Name() + std::to_string(keyRoom); }

void Door::OnEnable() {
  // A negative level opens the door whatever the player's level or the stored value.
  if (lvl < 0) {
    EnableAnimator();
    OpenDoor();
  }
  KeyValueStore& store = engine().Store();
  // The stored 1 is not enough alone: a door of level 5 stays closed for a player at level 4.
  if (store.HasKey(_storeRoomKey) && store.GetInt(_storeRoomKey) == 1 && PlayerLevel() >= lvl) {
    EnableAnimator();
    OpenDoor();
  }
}

void Door::Start() {
  KeyValueStore& store = engine().Store();
  if (!store.HasKey(_storeRoomKey)) store.SetInt(_storeRoomKey, 0);
  // A show cut short (the game closed on the way) never reached this door, and later shows only take
  // the doors of their own level: without this the location would stay shut for good.
  if (_isClosed && PlayerLevel() >= lvl) {
    EnableAnimator();
    OpenDoor();
  }
  if (GameObject* panel = _defaultUiPanel.Get(scene())) {
    panel->SetActive(true);
    if (auto* texts = panel->GetComponent<DefaultDoorPanel>()) texts->Init(*this);
    panel->SetActive(false);
  }
}

void Door::Open() {
  engine().Service<WorldEvents>().OpenLocationEvent.Raise(keyRoom);
  GlobalPushEvent::SendNewLocationUnlocked(engine(), keyRoom);
  OpenDoor();
}

void Door::OpenDoor() {
  SetDoorOpenStoreKey(true);
  _isClosed = false;
  if (Animator* a = animator.Get()) a->SetBool("IsClosed", false);
  GameObject& self = gameObject();
  if (auto* first = self.GetComponent<Collider>()) first->SetEnabled(false);
  // The lookup above yields a single collider, which may be another one than the sphere, so the
  // sphere is switched off by its own lookup.
  if (auto* sphere = self.GetComponent<SphereCollider>()) sphere->SetEnabled(false);
  // Allies find their way by the floor plan, not the colliders: an open door leaves it too.
  if (auto* obstacle = self.GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(false);
  ShowPanel(false);
}

void Door::SetDoorOpenStoreKey(bool open) { engine().Store().SetInt(_storeRoomKey, open ? 1 : 0); }

void Door::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player") && _isClosed) ShowPanel(true);
}

void Door::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player") && _isClosed) ShowPanel(false);
}

}  // namespace gloop
