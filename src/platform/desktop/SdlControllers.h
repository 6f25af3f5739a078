// Game controllers through SDL: opened as they are plugged in; the first one also rumbles.
#pragma once

#include <map>
#include <memory>

#include "services/Haptics.h"

typedef struct _SDL_GameController SDL_GameController;

namespace gloop {

class SdlControllers {
 public:
  SdlControllers();
  ~SdlControllers();
  SdlControllers(const SdlControllers&) = delete;
  SdlControllers& operator=(const SdlControllers&) = delete;

  void Added(int deviceIndex);
  void Removed(int instanceId);
  bool Any() const { return !_open.empty(); }

  // A rumble device that shakes whichever controller is plugged in now (none: nothing happens).
  std::unique_ptr<RumbleDevice> MakeRumble();
  void Rumble(float amplitude, float frequency);

 private:
  std::map<int, SDL_GameController*> _open;
};

}  // namespace gloop
