// What a creature pays when it dies: the health component hands itself to it once, at Init.
#pragma once

namespace gloop {

class EntityHealth;

class IAIResourcesController {
 public:
  virtual ~IAIResourcesController() = default;
  virtual void Init(EntityHealth& _parrent) = 0;
};

}  // namespace gloop
