// The clips one run knows, by id, so sources can name their clip in data and still know its length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Owned.h"
#include "engine/audio/AudioClip.h"

namespace gloop {

class AudioClipLibrary {
 public:
  AudioClipLibrary();
  ~AudioClipLibrary();
  AudioClipLibrary(const AudioClipLibrary&) = delete;
  AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

  // Refuses an empty id or a length that is negative or not finite (logged); a known id is replaced.
  bool Add(AudioClip clip);
  const AudioClip* Find(std::string_view id) const;
  size_t Count() const;
  std::vector<std::string> Ids() const;

 private:
  struct Clips;  // by id, in AudioClipLibrary.cpp
  Owned<Clips> _clips;
};

}  // namespace gloop
