// How an ally walks: the controller hands itself over once and then asks for a move every fifth frame.
// It sits with the ally tentacle, which finds it on its ally without knowing the allies themselves.
#pragma once

namespace gloop {

class AllieController;

class IAllieMovement {
 public:
  virtual ~IAllieMovement() = default;
  virtual void Init(AllieController& parent) = 0;
  virtual void Move() = 0;
};

}  // namespace gloop
