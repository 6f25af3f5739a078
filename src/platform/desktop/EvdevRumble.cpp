/*
 * Finds a Linux input device that reports rumble support and plays short pulses on it.
 * FindController opens and tests the devices, and the descriptor that passes belongs to the new
 * object, which closes it on destruction. A pulse is uploaded as an effect, then started by
 * writing an event; the kernel's id is kept so later pulses reuse it.
 */
#include "platform/desktop/EvdevRumble.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace gloop {
namespace {

constexpr unsigned short kPulseMilliseconds = 60;

bool CanRumble(int fd) {
  // Whole words for bits 0 to FF_MAX: with 127 and 64-bit words, (127 + 64) / 64 gives 2.
  unsigned long bits[(FF_MAX + 8 * sizeof(unsigned long)) / (8 * sizeof(unsigned long))] = {};
  if (::ioctl(fd, EVIOCGBIT(EV_FF, sizeof bits), bits) < 0) return false;
  constexpr size_t kBitsPerWord = 8 * sizeof(unsigned long);
  return (bits[FF_RUMBLE / kBitsPerWord] >> (FF_RUMBLE % kBitsPerWord)) & 1ul;
}

}  // namespace

std::unique_ptr<EvdevRumble> EvdevRumble::FindController() {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir("/dev/input")) {
    while (dirent* e = ::readdir(dir))
      if (std::strncmp(e->d_name, "event", 5) == 0) names.emplace_back(e->d_name);
    ::closedir(dir);
  }
  // Makes the choice independent of directory order. The sort is by text, so event10 comes before
  // event2.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string path = "/dev/input/" + name;
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    if (CanRumble(fd)) return std::unique_ptr<EvdevRumble>(new EvdevRumble(fd, path));
    ::close(fd);
  }
  return nullptr;
}

EvdevRumble::~EvdevRumble() {
  if (_effect >= 0) ::ioctl(_fd, EVIOCRMFF, _effect);
  ::close(_fd);
}

void EvdevRumble::Rumble(float amplitude, float frequency) {
  ff_effect effect{};
  effect.type = FF_RUMBLE;
  effect.id = short(_effect);  // -1 uploads a new effect, an id replaces it
  effect.replay.length = kPulseMilliseconds;
  // Amplitude 0.8 at frequency 0.25 gives strong 0.6 and weak 0.2. The clamp keeps both within 16
  // bits once scaled.
  float strong = std::clamp(amplitude * (1.0f - frequency), 0.0f, 1.0f);
  float weak = std::clamp(amplitude * frequency, 0.0f, 1.0f);
  effect.u.rumble.strong_magnitude = static_cast<unsigned short>(strong * 0xFFFF);
  effect.u.rumble.weak_magnitude = static_cast<unsigned short>(weak * 0xFFFF);
  if (::ioctl(_fd, EVIOCSFF, &effect) < 0) return;  // unplugged or refused: the pulse is only recorded
  _effect = effect.id;
  input_event play{};
  play.type = EV_FF;
  play.code = static_cast<unsigned short>(_effect);
  play.value = 1;
  (void)!::write(_fd, &play, sizeof play);
}

}  // namespace gloop
