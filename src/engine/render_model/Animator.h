// Stands in for a character's animation graph: named parameters that game rules set and the renderer reads.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace gloop {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

// A parameter comes into being with its first set and keeps that type: setting it as another type
// is refused with a warning (the usual sign of a typo or a mixed-up name). Reading a name that was
// never set, or reading it as another type, gives the default (false, 0, 0.0).
class Animator : public Component {
  GLOOP_COMPONENT(Animator)
 public:
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // A trigger stays set until the graph (or the game) resets it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  bool HasParameter(std::string_view name) const { return _parameters.find(name) != _parameters.end(); }
  // The type of a known parameter; false for a name never set.
  bool ParameterType(std::string_view name, AnimatorParameterType* out) const;

  // Playback speed multiplier of the graph; a value that is not finite is refused.
  float Speed() const { return _speed; }
  void SetSpeed(float speed);

  void VisitFields(FieldVisitor& v) override;

  // Jumps to a state by name; the renderer's animation player reads it.
  void Play(std::string_view stateName) { _state = stateName; }
  const std::string& CurrentState() const { return _state; }

 private:
  struct Parameter {
    AnimatorParameterType type;
    bool flag = false;  // bools and triggers
    int integer = 0;
    float real = 0.0f;
  };
  // The parameter to write, or null when the name already has another type.
  Parameter* Slot(std::string_view name, AnimatorParameterType type);
  const Parameter* Get(std::string_view name, AnimatorParameterType type) const;

  std::map<std::string, Parameter, std::less<>> _parameters;
  float _speed = 1.0f;
  std::string _state;
};

}  // namespace gloop
