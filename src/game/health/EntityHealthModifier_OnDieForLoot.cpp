#include "game/health/EntityHealthModifier_OnDieForLoot.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/health/EntityHealth.h"

namespace gloop {

void EntityHealthModifier_OnDieForLoot::Init(EntityHealth& parrent) {
  _parrent = &parrent;
  if (auto* events = parrent.EventSystem()) _onDead = events->OnDead.Subscribe([this](bool isPlayer) { Die(isPlayer); });
}

void EntityHealthModifier_OnDieForLoot::Die(bool) {
  // Queued: the object goes at the end of the frame, after every other death listener has run.
  scene().Destroy(gameObject());
}

}  // namespace gloop
