// What an allied killer's tentacle owner reads of the ally it sits on.
#pragma once

namespace gloop {

class PlayerProperty;

// Implemented by the ally's controller (a component on the same object as AITentacleController).
class ITentacleAlly {
 public:
  virtual ~ITentacleAlly() = default;
  // The killer's tentacle damage per second of holding; null when the ally has none.
  virtual PlayerProperty* GetDamageProperty() = 0;
};

}  // namespace gloop
