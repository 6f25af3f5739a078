/*
 * Keeps an animator's named parameters in one map and guards the type of each on every write and
 * read. The setters go through Slot, which finds or creates the entry and warns on a type clash;
 * the typed getters go through Get, which neither creates nor logs. Values that are not finite are
 * turned away before they reach the stored state.
 */
#include "engine/render_model/Animator.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace gloop {
namespace {

const char* TypeLabel(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  // Reached only by a value outside the enum, so the warning text still gets a valid string.
  return "?";
}

}  // namespace

// The key string is built only when the name is new. Map nodes stay put, so the pointer survives
// later inserts.
Animator::Parameter* Animator::Slot(std::string_view name, AnimatorParameterType type) {
  auto it = _parameters.find(name);
  if (it == _parameters.end()) return &_parameters.emplace(std::string(name), Parameter{type}).first->second;
  if (it->second.type == type) return &it->second;
  Log::Warning("Animator on '" + gameObject().Path() + "': parameter '" + std::string(name) + "' is a " + TypeLabel(it->second.type) +
               ", not a " + TypeLabel(type));
  return nullptr;
}

// Bools and triggers share `flag`, so the type check is what makes GetBool on a set trigger return
// false.
const Animator::Parameter* Animator::Get(std::string_view name, AnimatorParameterType type) const {
  auto it = _parameters.find(name);
  return it != _parameters.end() && it->second.type == type ? &it->second : nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Slot(name, AnimatorParameterType::Bool)) p->flag = value;
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Get(name, AnimatorParameterType::Bool);
  return p && p->flag;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* p = Slot(name, AnimatorParameterType::Int)) p->integer = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Get(name, AnimatorParameterType::Int);
  return p ? p->integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  // Checked before Slot, so a refused value does not create the parameter either.
  if (!std::isfinite(value)) {
    Log::Warning("Animator on '" + gameObject().Path() + "': parameter '" + std::string(name) + "' kept its value, the new one is not finite");
    return;
  }
  if (Parameter* p = Slot(name, AnimatorParameterType::Float)) p->real = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Get(name, AnimatorParameterType::Float);
  return p ? p->real : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Slot(name, AnimatorParameterType::Trigger)) p->flag = true;
}
// Resetting an unknown name creates it as an unset trigger, which fixes its type from then on.
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Slot(name, AnimatorParameterType::Trigger)) p->flag = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Get(name, AnimatorParameterType::Trigger);
  return p && p->flag;
}

// `out` may be null, and it is left untouched when the name is unknown.
bool Animator::ParameterType(std::string_view name, AnimatorParameterType* out) const {
  auto it = _parameters.find(name);
  if (it == _parameters.end()) return false;
  if (out) *out = it->second.type;
  return true;
}

// Only the speed is visited; the parameters and the current state are not.
void Animator::VisitFields(FieldVisitor& v) { v("speed", _speed, AtLeast(0)); }

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed)) {
    Log::Warning("Animator on '" + gameObject().Path() + "': speed is not finite, kept " + std::to_string(_speed));
    return;
  }
  _speed = speed;
}

}  // namespace gloop
