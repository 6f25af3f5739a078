// What the compass needs of the slime: the catch ring its arrow runs along.
#pragma once

namespace gloop {

class PlayerProperty;

class ICatchRadiusOwner {
 public:
  virtual ~ICatchRadiusOwner() = default;
  // The upgradable radius, to follow its changes; null while the slime has none.
  virtual PlayerProperty* CatchRadiusProperty() const = 0;
  virtual float GetCatchRadius() const = 0;
};

}  // namespace gloop
