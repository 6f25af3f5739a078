/*
 * Groups sit in a vector and name their parent by index, while exposed parameters map a name to a
 * group index. SetFloat writes decibels through that mapping, and GroupGain multiplies linear
 * gains from a group up to the root. Groups are only ever appended, so stored indices stay valid.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace gloop {

// Master must stay at index 0 because GroupGain falls back to it; its parent of -1 ends the walk.
AudioMixer::AudioMixer() { _groups.push_back({std::string(kMasterGroup), -1, 0.0f}); }

bool AudioMixer::AddGroup(std::string name, std::string_view parent) {
  int parentIndex = FindGroup(parent);
  if (name.empty() || parentIndex < 0 || FindGroup(name) >= 0) {
    Log::Warning("AudioMixer: group '" + name + "' under '" + std::string(parent) + "' refused");
    return false;
  }
  _groups.push_back({std::move(name), parentIndex, 0.0f});
  return true;
}

bool AudioMixer::ExposeParameter(std::string parameter, std::string_view group) {
  int groupIndex = FindGroup(group);
  if (parameter.empty() || groupIndex < 0 || FindExposed(parameter)) {
    Log::Warning("AudioMixer: parameter '" + parameter + "' for group '" + std::string(group) + "' refused");
    return false;
  }
  _exposed.push_back({std::move(parameter), groupIndex});
  return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  const Exposed* exposed = FindExposed(parameter);
  if (!exposed) return false;
  if (!std::isfinite(decibels)) {
    Log::Warning("AudioMixer: parameter '" + std::string(parameter) + "' kept its value, the new one is not finite");
    return false;
  }
  // Two parameters may expose one group, and then the last write wins.
  _groups[exposed->group].decibels = std::clamp(decibels, kMinDecibels, kMaxDecibels);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float* out) const {
  const Exposed* exposed = FindExposed(parameter);
  if (!exposed) return false;
  if (out) *out = _groups[exposed->group].decibels;
  return true;
}

float AudioMixer::GroupGain(std::string_view group) const {
  // FindGroup gives -1 for an unknown name, which becomes 0, the master.
  int index = std::max(FindGroup(group), 0);
  float gain = 1.0f;
  // A group at -20 dB under a master at -20 dB gives 0.1 * 0.1 = 0.01.
  for (int i = index; i >= 0; i = _groups[i].parent) gain *= DecibelsToGain(_groups[i].decibels);
  return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
  // The formula alone would give 0.0001 at -80 dB, not silence.
  if (decibels <= kMinDecibels) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

int AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < _groups.size(); ++i)
    if (_groups[i].name == name) return int(i);
  return -1;
}

// The pointer lasts only until ExposeParameter next grows the vector.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
  for (const Exposed& e : _exposed)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace gloop
