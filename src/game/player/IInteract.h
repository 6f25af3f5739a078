// Something the slime opens by touching it and closes by leaving it (vendors and their prompts).
#pragma once

namespace gloop {

class IInteract {
 public:
  virtual ~IInteract() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
};

}  // namespace gloop
