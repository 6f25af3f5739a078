// Rumble of a game controller through the Linux input layer's force feedback.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "services/Haptics.h"

namespace gloop {

class EvdevRumble final : public RumbleDevice {
 public:
  // The first /dev/input/event* device that can rumble and that this user may write; null when
  // there is none (no controller attached, or no permission).
  static std::unique_ptr<EvdevRumble> FindController();
  ~EvdevRumble() override;
  EvdevRumble(const EvdevRumble&) = delete;
  EvdevRumble& operator=(const EvdevRumble&) = delete;

  // A short pulse: amplitude drives both motors, frequency shares it out between the low (heavy)
  // and the high (light) one.
  void Rumble(float amplitude, float frequency) override;
  const std::string& Path() const { return _path; }

 private:
  EvdevRumble(int fd, std::string path) : _fd(fd), _path(std::move(path)) {}
  int _fd;
  int _effect = -1;
  std::string _path;
};

}  // namespace gloop
