/*
 * Leads a killer to one enemy at a time. Move keeps the present enemy as long as it is active and
 * calls Search only when it is not; Search then chooses a new one and hands it to the tentacle
 * owner. Init must run first, and the parent's CurrentRoom must be set before that, because the
 * room is copied there once.
 */
#include "game/allies/NavigationAllieMove.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/navigation/NavComponents.h"
#include "game/allies/AllieController.h"
#include "game/player/tentacles/IAllieTentacleOwner.h"
#include "game/enemies/AIController.h"
#include "game/spawning/AISpawnerInZone.h"
#include "engine/Handle.h"
#include "game/world/Room.h"

namespace gloop {
namespace {

bool InPlay(const AIController* enemy) { return enemy && enemy->gameObject().ActiveInHierarchy(); }

}  // namespace

void NavigationAllieMove::VisitFields(FieldVisitor& v) { v("StopDistance", StopDistance); }

void NavigationAllieMove::Init(AllieController& parent) {
  _parrent = RefTo(&parent);
  _currentRoom = parent.CurrentRoom;
  Agent = RefTo(gameObject().GetComponent<NavMeshAgent>());
  if (NavMeshAgent* agent = Agent.Get()) agent->stoppingDistance = StopDistance;
  AITentacleController = RefTo(gameObject().GetComponent<IAllieTentacleOwner>());
}

void NavigationAllieMove::Move() {
  // The enemy is read again after this line because Search may have replaced or cleared it. With
  // nobody found, the agent is given no new destination.
  if (!InPlay(_currentAttackedEnemy.Get())) Search();
  AIController* enemy = _currentAttackedEnemy.Get();
  if (!InPlay(enemy)) return;
  if (NavMeshAgent* agent = Agent.Get()) agent->SetDestination(enemy->transform().Position());
}

void NavigationAllieMove::Search() {
  std::vector<AIController*> candidates;
  if (Room* room = _currentRoom.Get())
    for (IEnemySpawner* spawner : room->GetSpawners())
      if (auto* zone = dynamic_cast<AISpawnerInZone*>(spawner))
        for (AIController* enemy : zone->GetActiveEntities())
          if (!enemy->GetIsTargeted()) candidates.push_back(enemy);
  glm::vec3 here = transform().Position();
  // The sort is stable, so equal distances keep the order of the spawners: of 7, 3 and 3 metres
  // the first enemy at 3 is chosen.
  std::stable_sort(candidates.begin(), candidates.end(), [&](AIController* a, AIController* b) {
    return glm::distance(a->transform().Position(), here) < glm::distance(b->transform().Position(), here);
  });
  AIController* chosen = candidates.empty() ? nullptr : candidates.front();
  _currentAttackedEnemy = chosen ? RefTo(chosen) : Ref<AIController>();
  // Called with null as well, so the owner hears that there is no target left.
  if (IAllieTentacleOwner* tentacles = AITentacleController.Get()) tentacles->SetTarget(chosen);
}

}  // namespace gloop
