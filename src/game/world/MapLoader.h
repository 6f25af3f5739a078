// Builds the whole map when the game scene starts, then one second later returns the slime to its room.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace gloop {

class MapLoader : public Component {
  GLOOP_COMPONENT(MapLoader)
 public:
  void Start() override;

 private:
  Routine Load();
};

}  // namespace gloop
