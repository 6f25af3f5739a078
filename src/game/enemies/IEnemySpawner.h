// What an enemy needs of the spawner that owns it.
#pragma once

#include <cstdint>
#include <utility>

namespace gloop {

class AIController;
// A room's load state, told by the room the spawner belongs to.
enum class ObjectState : int32_t;

// A rectangle on the ground plane: x and z, each a (from, to) pair.
struct Sides {
  std::pair<float, float> x{0.0f, 0.0f};
  std::pair<float, float> z{0.0f, 0.0f};
};

class IEnemySpawner {
 public:
  virtual ~IEnemySpawner() = default;
  // May the enemy leave its idle state.
  virtual bool CanSpawn() const = 0;
  virtual void SetCanSpawn(bool canSpawn) = 0;
  virtual Sides GetSidesInfo() const = 0;
  // Hands an enemy back to its spawner.
  virtual void DeleteFromList(AIController& enemy) = 0;
  virtual void SetState(ObjectState state) = 0;
};

}  // namespace gloop
