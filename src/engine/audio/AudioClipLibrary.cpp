/*
 * Keeps clips in a map sorted by id, checking each on the way in and handing out pointers to the
 * stored copies.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/Log.h"

namespace gloop {

struct AudioClipLibrary::Clips {
  std::map<std::string, AudioClip, std::less<>> byId;
};

AudioClipLibrary::AudioClipLibrary() : _clips(MakeOwned<Clips>()) {}
AudioClipLibrary::~AudioClipLibrary() = default;

size_t AudioClipLibrary::Count() const { return _clips->byId.size(); }

bool AudioClipLibrary::Add(AudioClip clip) {
  if (clip.id.empty()) {
    Log::Warning("AudioClipLibrary: a clip without an id was refused");
    return false;
  }
  // A length of zero passes.
  if (!std::isfinite(clip.length) || clip.length < 0.0f) {
    Log::Warning("AudioClipLibrary: clip '" + clip.id + "' has a bad length and was refused");
    return false;
  }
  // The key is a separate copy because the clip, id included, is moved into the map by the same
  // call.
  std::string id = clip.id;
  // Replacing assigns into the existing node, so pointers from Find stay valid and see the new
  // length.
  _clips->byId.insert_or_assign(std::move(id), std::move(clip));
  return true;
}

const AudioClip* AudioClipLibrary::Find(std::string_view id) const {
  auto it = _clips->byId.find(id);
  return it == _clips->byId.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioClipLibrary::Ids() const {
  std::vector<std::string> ids;
  ids.reserve(_clips->byId.size());
  for (auto& [id, clip] : _clips->byId) ids.push_back(id);
  return ids;
}

}  // namespace gloop
