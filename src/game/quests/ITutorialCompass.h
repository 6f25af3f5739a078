// What the tutorial needs of the compass: where it points and within what radius it hides.
#pragma once

namespace gloop {

class GameObject;

// The world's Compass implements it (its playerBase and _baseRadius).
class ITutorialCompass {
 public:
  virtual ~ITutorialCompass() = default;
  virtual GameObject* GetPlayerBase() = 0;
  virtual void SetPlayerBase(GameObject* target) = 0;
  virtual void SetBaseRadius(float radius) = 0;
};

}  // namespace gloop
