/*
 * Filters the authored door list down to the doors of one level, skipping references that resolve
 * to nothing.
 */
#include "game/world/DoorController.h"

#include "game/world/Door.h"

namespace gloop {

std::vector<Door*> DoorController::GetDoorsByLvl(int32_t level) const {
  std::vector<Door*> found;
  for (const Ref<Door>& ref : doors)
    if (Door* door = ref.Get(); door && door->lvl == level) found.push_back(door);
  return found;
}

}  // namespace gloop
