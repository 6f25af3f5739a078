// The clips one run knows, by id, so sources can name their clip in data and still know its length.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace gloop {

class AudioClipLibrary {
 public:
  // Refuses an empty id or a length that is negative or not finite (logged); a known id is replaced.
  bool Add(AudioClip clip);
  const AudioClip* Find(std::string_view id) const;
  size_t Count() const { return _clips.size(); }
  std::vector<std::string> Ids() const;

 private:
  std::map<std::string, AudioClip, std::less<>> _clips;
};

}  // namespace gloop
