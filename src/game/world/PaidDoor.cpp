/*
 * Takes a door through paying, opening, counting down and closing. PayForDoor stores the closing
 * time and calls OpenPaidDoor, which reads it back; Start uses the same opener when a stored time
 * still lies ahead, so both paths end in the same state. Update closes the door by comparing the
 * clock with closeTime, while _timeLeft only feeds the panel's countdown. Start has to run first,
 * because it builds the store key and finds the panel, collider and inventory.
 */
#include "game/world/PaidDoor.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/navigation/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Animator.h"
#include "game/core/GameManager.h"
#include "game/progression/LocalizedStringField.h"
#include "game/progression/PlayerExperience.h"
#include "game/resources/InventoryData.h"
#include "game/world/DoorPanelInitialize.h"
#include "engine/Handle.h"

namespace gloop {

void PaidDoor::VisitFields(FieldVisitor& v) {
  v("cost", cost);
  v("_workTime", _workTime, InRange(1, 1e7));
  LocalizedStringField description{_description}, descriptionLvl{_descriptionLvl};
  v("_description", description);
  v("_descriptionLvl", descriptionLvl);
  v("_lvl", _lvl, InRange(0, 1000));
  v("animator", animator);
  v("_key", _key);
  v("_paidUiPanel", _paidUiPanel);
  // Runtime state is visited only for dumps, so it is not part of the authored fields.
  if (v.Dumping()) {
    v("_isClosed", _isClosed);
    v("_timeLeft", _timeLeft);
  }
}

std::optional<DateTime> PaidDoor::StoredCloseTime() const {
  KeyValueStore& store = engine().Store();
  if (!store.HasKey(_storeKeyName)) return std::nullopt;
  std::string text = store.GetString(_storeKeyName);
  std::optional<DateTime> parsed = DateTime::ParseRoundTrip(text);
  if (!parsed) Log::Warning("Paid door " + KeyForLog(_storeKeyName) + " holds no closing time; the door stays closed");
  return parsed;
}

void PaidDoor::ShowPanel(bool shown) {
  if (GameObject* panel = _paidUiPanel.Get(scene())) panel->SetActive(shown);
}

void PaidDoor::Start() {
  ShowPanel(false);
  GameObject* panelObject = _paidUiPanel.Get(scene());
  _panel = RefTo(panelObject ? panelObject->GetComponent<DoorPanelInitialize>() : nullptr);
  if (DoorPanelInitialize* panel = _panel.Get()) panel->Init(*this);
  _inventoryData = GameManager::Registry(engine()).PlayerInventoryData.get();
  // The key joins the object's name and _key, so changing either loses track of a stored closing
  // time. Doors with the same name need different _key values, or they share one time.
  _storeKeyName = "paidDoorKey" + gameObject().Name() + _key;
  _collider = RefTo(gameObject().GetComponent<Collider>());
  std::optional<DateTime> stored = StoredCloseTime();
  // A missing, unreadable or past time leaves the door closed, as it was constructed.
  if (stored && *stored > engine().Time().Now()) OpenPaidDoor();
}

void PaidDoor::PayForDoor() {
  const auto& experience = GameManager::Registry(engine()).ExperienceSystem;
  int32_t level = experience ? experience->Level() : 0;
  // Without an experience system the level counts as 0, so only a door with _lvl 0 can be bought.
  if (level < _lvl || !_inventoryData) return;
  // Paying comes after the other checks, so a refusal for level costs nothing.
  if (!_inventoryData->Purchase(cost)) return;
  DateTime now = engine().Time().Now();
  closeTime = now.AddSeconds(_workTime);
  _startTime = now;
  // The new time must be stored before opening. OpenPaidDoor prefers the stored value, and a past
  // one left from an earlier purchase would make the next Update close the door.
  engine().Store().SetString(_storeKeyName, closeTime.ToRoundTripString());
  OpenPaidDoor();
}

void PaidDoor::OpenPaidDoor() {
  _isClosed = false;
  if (Animator* a = animator.Get()) a->SetBool("IsClosed", false);
  _timeLeft = _workTime;
  if (std::optional<DateTime> stored = StoredCloseTime()) {
    // After a restart the stored time is the only record of when the door closes.
    closeTime = *stored;
    // Replaces the full work time with what is really left: a stored 12:05:00 read at 12:03:30
    // gives 90 seconds.
    _timeLeft = float((*stored - engine().Time().Now()).TotalSeconds());
  }
  if (Collider* blocking = _collider.Get()) blocking->SetEnabled(false);
  // Allies walk by the floor plan: the door stands in it only while closed.
  if (auto* obstacle = gameObject().GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(false);
  if (DoorPanelInitialize* panel = _panel.Get()) panel->ActivateTimer();
}

void PaidDoor::Update() {
  if (_isClosed) return;
  // The clock decides, not _timeLeft, which is a sum of frame times and can drift from it.
  if (engine().Time().Now() >= closeTime) {
    CloseDoor();
    _timeLeft = 0.0f;
    return;
  }
  if (DoorPanelInitialize* panel = _panel.Get()) panel->UpdateTimer(GetRemainingTime());
  _timeLeft -= engine().Time().DeltaTime();
}

// Reverses what OpenPaidDoor did to the animator, collider, obstacle and panel; a change to one of
// the two needs its counterpart in the other.
void PaidDoor::CloseDoor() {
  _isClosed = true;
  if (Animator* a = animator.Get()) a->SetBool("IsClosed", true);
  if (Collider* blocking = _collider.Get()) blocking->SetEnabled(true);
  if (auto* obstacle = gameObject().GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(true);
  // The key keeps the past closing time, so the door stays closed after a restart.
  _startTime.reset();
  if (DoorPanelInitialize* panel = _panel.Get()) panel->DiactivateTimer();
}

// With the default rounding mode 2.5 gives 2 and 3.5 gives 4, and the last moments, such as 0.4,
// show 0 while the door is still open.
int32_t PaidDoor::GetRemainingTime() const { return int32_t(std::nearbyint(_timeLeft)); }

void PaidDoor::OnTriggerEnter(Collider& other) {
  // Shown whether the door is open or closed, since the panel itself switches between offer and
  // countdown.
  if (other.gameObject().CompareTag("Player")) ShowPanel(true);
}

void PaidDoor::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player")) ShowPanel(false);
}

}  // namespace gloop
