/*
 * Sets the marker up in one pass at scene start: the ring first, then a single distance test.
 * IsNear keeps the result of that test and does not follow the slime afterwards.
 */
#include "game/allies/StationIsPlayerNear.h"

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Animator.h"
#include "game/allies/AllyWorld.h"
#include "engine/Handle.h"
#include "game/world/RadiusSpriteController.h"

namespace gloop {

void StationIsPlayerNear::VisitFields(FieldVisitor& v) {
  v("showRadius", showRadius);
  v("radiusSpriteController", radiusSpriteController);
  v("stationCollider", stationCollider);
  v("playerTransform", playerTransform);
}

void StationIsPlayerNear::Start() {
  _animator = RefTo(gameObject().GetComponentInChildren<Animator>(true));
  // Without a sphere the ring keeps its own radius but is still shown, and it is shown whether or
  // not the slime is near.
  if (RadiusSpriteController* ring = radiusSpriteController.Get()) {
    if (SphereCollider* sphere = stationCollider.Get()) ring->SetRadius(sphere->radius);
    ring->SetVisible(true);
  }
  // Checked once: the marker greets a slime that starts the game at the station.
  GameObject* player = playerTransform.Get(scene());
  if (!player) player = AllyWorld::SlimeObject(engine());
  // The limit itself is outside: with 15 metres, 14.9 counts as near and 15.0 does not.
  if (!player || glm::distance(player->transform().Position(), transform().Position()) >= showRadius) return;
  _isNear = true;
  if (Animator* animator = _animator.Get()) animator->SetBool("IsAppear", true);
}

}  // namespace gloop
