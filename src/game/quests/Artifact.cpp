/*
 * Shows a quest's pick-up when its quest begins and removes it once the player touches it. The
 * stored state carries this across scene starts: Start reads it, OnBeginFind writes Active and
 * OnTriggerEnter writes Done.
 */
#include "game/quests/Artifact.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/quests/QuestEvents.h"
#include "game/quests/Shape.h"

namespace gloop {

// A key that was never written reads as NOTUse, so an artefact not yet sought starts hidden.
std::string Artifact::StoredState() const { return engine().Store().GetString(SaveKey(), std::string(kNotUse)); }

void Artifact::Awake() {
  _beginFind = engine().Service<QuestEvents>().BeginFindEvent.Subscribe([this](int32_t key) { OnBeginFind(key); });
}

void Artifact::Start() {
  if (StoredState() == kActive)
    Show();
  else
    Hide();
}

void Artifact::OnBeginFind(int32_t key) {
  if (key != idKey || _picked) return;
  // A quest raises this again at every scene start; an artefact already picked up stays gone, or
  // it could be picked up and counted a second time.
  if (StoredState() == kDone) return;
  Show();
  // Stored as well as shown, so a Start that runs after this event reads Active and does not hide
  // the artefact again.
  engine().Store().SetString(SaveKey(), kActive);
}

void Artifact::OnTriggerEnter(Collider& other) {
  if (_picked || !_shown || !other.gameObject().CompareTag("Player")) return;
  // Set before the event and the destruction, so another trigger call on this object cannot count
  // the item twice.
  _picked = true;
  engine().Store().SetString(SaveKey(), kDone);
  engine().Service<QuestEvents>().PickUpItemEvent.Raise(idKey);
  scene().Destroy(gameObject());
}

void Artifact::Hide() {
  _shown = false;
  if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
  // The object itself stays active; only its box collider and first child are switched.
  if (!gameObject().Children().empty()) gameObject().Children().front()->SetActive(false);
}

void Artifact::Show() {
  _shown = true;
  if (auto* shape = gameObject().GetComponent<Shape>()) shape->moveAnimation();
  if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(true);
  if (!gameObject().Children().empty()) gameObject().Children().front()->SetActive(true);
}

}  // namespace gloop
