// Lists the scene's level doors, so a level-up finds the doors it opens.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class Door;

class DoorController : public Component {
  GLOOP_COMPONENT(DoorController)
 public:
  void VisitFields(FieldVisitor& v) override { v("doors", doors); }
  // The doors of exactly this level, in list order.
  std::vector<Door*> GetDoorsByLvl(int32_t level) const;

  std::vector<Ref<Door>> doors;
};

}  // namespace gloop
