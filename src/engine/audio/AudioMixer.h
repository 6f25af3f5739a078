// Mixer groups in a tree under "Master", with volumes in decibels that settings reach by exposed names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gloop {

class AudioMixer {
 public:
  // The floor means silence (the settings' mute slider end), the ceiling guards against blown speakers.
  static constexpr float kMinDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;
  static constexpr std::string_view kMasterGroup = "Master";

  AudioMixer();

  // A group under an existing parent; a parent must come before its children, so the tree has no loops.
  bool AddGroup(std::string name, std::string_view parent = kMasterGroup);
  bool HasGroup(std::string_view name) const { return FindGroup(name) >= 0; }
  // Makes a group's volume reachable under `parameter` (one name per parameter).
  bool ExposeParameter(std::string parameter, std::string_view group);

  // False for an unknown name or a value that is not finite; values are clamped to the decibel range.
  bool SetFloat(std::string_view parameter, float decibels);
  // False for an unknown name, leaving `out` untouched; `out` may be null to ask only whether it exists.
  bool GetFloat(std::string_view parameter, float* out) const;

  // Linear gain of a group times its ancestors'; an unknown or empty name is the master group.
  float GroupGain(std::string_view group) const;
  static float DecibelsToGain(float decibels);

 private:
  struct Group {
    std::string name;
    int parent = -1;
    float decibels = 0.0f;
  };
  struct Exposed {
    std::string name;
    int group = 0;
  };
  int FindGroup(std::string_view name) const;
  const Exposed* FindExposed(std::string_view name) const;

  std::vector<Group> _groups;
  std::vector<Exposed> _exposed;
};

}  // namespace gloop
