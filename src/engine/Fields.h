// Authored fields, listed once per type through a visitor that loads them from JSON, overwrites them
// field by field, copies them and dumps them.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/Handle.h"

namespace gloop {

using Json = nlohmann::json;

class Asset;
class Component;
class GameObject;
class Scene;

// How references are written and found while fields move between objects and JSON.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  virtual GameObject* FindObject(std::string_view path) = 0;
  virtual std::string PathOf(const GameObject& object) = 0;
  virtual Asset* FindAsset(std::string_view id) = 0;
  virtual Scene* GetScene() = 0;
};

enum class FieldMode { Load, Dump };

class FieldVisitor;

template <class T>
struct FieldCodec;

// ---- bounds ----------------------------------------------------------------------------------------
// Written after the field where it is listed, v("speed", speed, InRange(0, 50)): a loaded value outside
// them is refused like a badly typed one. Floating-point fields are always refused when not finite.

// Both ends included; on a list of numbers it bounds every item.
struct NumberBounds {
  double min;
  double max;
};
constexpr NumberBounds InRange(double min, double max) { return {min, max}; }
constexpr NumberBounds AtLeast(double min) { return {min, std::numeric_limits<double>::infinity()}; }

// How many items a list (or letters a text) may hold, both ends included.
struct LengthBounds {
  size_t min;
  size_t max;
};
constexpr LengthBounds ListLength(size_t min, size_t max) { return {min, max}; }

namespace detail {
template <class T>
inline constexpr bool kIsList = false;
template <class T, class A>
inline constexpr bool kIsList<std::vector<T, A>> = true;

bool CheckNumber(double value, const NumberBounds& bounds, std::string& error);
bool CheckLength(size_t length, const LengthBounds& bounds, std::string& error);

template <class T>
bool CheckBound(const T& value, const NumberBounds& bounds, std::string& error) {
  if constexpr (std::is_enum_v<T>) {
    return CheckNumber(double(std::underlying_type_t<T>(value)), bounds, error);
  } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    return CheckNumber(double(value), bounds, error);
  } else {
    static_assert(kIsList<T>, "a number range bounds numbers and lists of numbers");
    for (size_t i = 0; i < value.size(); ++i)
      if (!CheckBound(value[i], bounds, error)) return error = "item " + std::to_string(i) + ": " + error, false;
    return true;
  }
}

template <class T>
bool CheckBound(const T& value, const LengthBounds& bounds, std::string& error) {
  static_assert(kIsList<T> || std::is_same_v<T, std::string>, "a length bounds lists and texts");
  return CheckLength(value.size(), bounds, error);
}
}  // namespace detail

template <class T>
concept HasVisitFields = requires(T& t, FieldVisitor& v) { t.VisitFields(v); };

class FieldVisitor {
 public:
  // `owner` names what is visited ("Room/Door Door.price") in warnings.
  FieldVisitor(FieldMode mode, Json& json, FieldContext* context, std::string owner)
      : _mode(mode), _json(&json), _context(context), _owner(std::move(owner)) {}

  bool Loading() const { return _mode == FieldMode::Load; }
  // Strict loading is the data check's: it also refuses what a running game lets pass.
  void SetStrict(bool strict) { _strict = strict; }
  bool Strict() const { return _strict; }
  // Loading notes every field name it is asked for; this warns, naming the field, for each member of
  // the document that no field asked for (a misspelt field would otherwise just keep its default).
  // Returns their count.
  int ReportUnknownFields();
  bool Dumping() const { return _mode == FieldMode::Dump; }
  FieldContext* Context() const { return _context; }
  const std::string& Owner() const { return _owner; }
  int ErrorCount() const { return _errors; }

  // Load: absent fields keep their value; a bad value, or one outside the bounds listed after it, is
  // reported and the field keeps its last good value. Dump: writes the field.
  template <class T, class... Bounds>
  void operator()(std::string_view name, T& value, const Bounds&... bounds) {
    static_assert(sizeof...(Bounds) == 0 || !HasVisitFields<T>, "bounds go on the nested fields themselves");
    if (_mode == FieldMode::Dump) {
      if constexpr (HasVisitFields<T>) {
        Json inner = Json::object();
        FieldVisitor nested(_mode, inner, _context, _owner);
        value.VisitFields(nested);
        (*_json)[std::string(name)] = std::move(inner);
      } else {
        (*_json)[std::string(name)] = FieldCodec<T>::Write(value, *this);
      }
      return;
    }
    _seen.emplace_back(name);
    if (!_json->is_object()) return;
    auto it = _json->find(name);
    if (it == _json->end()) return;
    std::string error;
    if constexpr (HasVisitFields<T>) {
      Nested(name, *it, value);
    } else {
      T parsed = value;
      if (FieldCodec<T>::Read(*it, parsed, *this, error) && (detail::CheckBound(parsed, bounds, error) && ...))
        value = std::move(parsed);
      else
        Fail(name, error);
    }
  }

  void Fail(std::string_view field, std::string_view why);
  template <class T>
  void Nested(std::string_view name, Json& json, T& value) {
    if (!json.is_object()) {
      Fail(name, "expected an object");
      return;
    }
    FieldVisitor inner(_mode, json, _context, _owner + "." + std::string(name));
    inner.SetStrict(_strict);
    value.VisitFields(inner);
    inner.ReportUnknownFields();
    _errors += inner._errors;
  }

 private:
  FieldMode _mode;
  Json* _json;
  FieldContext* _context;
  std::string _owner;
  int _errors = 0;
  bool _strict = false;
  std::vector<std::string> _seen;
};

// Whole-object helpers.
Json DumpFields(Component& component, FieldContext* context);
int LoadFields(Component& component, Json& fields, FieldContext* context, const std::string& owner, bool strict = false);
template <HasVisitFields T>
Json DumpStruct(T& value, FieldContext* context = nullptr) {
  Json json = Json::object();
  FieldVisitor v(FieldMode::Dump, json, context, "");
  value.VisitFields(v);
  return json;
}
// Overwrites only the fields present in `json`; returns the number of rejected fields.
template <HasVisitFields T>
int LoadStruct(T& value, Json& json, const std::string& owner, FieldContext* context = nullptr) {
  FieldVisitor v(FieldMode::Load, json, context, owner);
  value.VisitFields(v);
  return v.ErrorCount();
}

// ---- codecs ----------------------------------------------------------------------------------------

// The largest list a data file may hold; anything longer is damaged or hostile.
inline constexpr size_t kMaxFieldListLength = 1u << 20;

template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& out, FieldVisitor&, std::string& error) {
    if (!j.is_boolean()) return error = "expected true or false", false;
    out = j.get<bool>();
    return true;
  }
  static Json Write(bool v, FieldVisitor&) { return v; }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldCodec<T> {
  static bool Read(const Json& j, T& out, FieldVisitor&, std::string& error) {
    if (j.is_number_unsigned()) {
      auto v = j.get<uint64_t>();
      if (v > uint64_t(std::numeric_limits<T>::max())) return error = "number out of range", false;
      out = T(v);
      return true;
    }
    if (j.is_number_integer()) {
      auto v = j.get<int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (v < 0) return error = "negative number where none is allowed", false;
        if (uint64_t(v) > uint64_t(std::numeric_limits<T>::max())) return error = "number out of range", false;
      } else {
        if (v < int64_t(std::numeric_limits<T>::min()) || v > int64_t(std::numeric_limits<T>::max()))
          return error = "number out of range", false;
      }
      out = T(v);
      return true;
    }
    return error = "expected a whole number", false;
  }
  static Json Write(T v, FieldVisitor&) { return v; }
};

template <class T>
  requires std::is_floating_point_v<T>
struct FieldCodec<T> {
  static bool Read(const Json& j, T& out, FieldVisitor&, std::string& error) {
    if (!j.is_number()) return error = "expected a number", false;
    double v = j.get<double>();
    if (!std::isfinite(v) || std::abs(v) > double(std::numeric_limits<T>::max()))
      return error = "number not finite or out of range", false;
    out = T(v);
    return true;
  }
  static Json Write(T v, FieldVisitor&) { return v; }
};

template <class T>
  requires std::is_enum_v<T>
struct FieldCodec<T> {
  using U = std::underlying_type_t<T>;
  static bool Read(const Json& j, T& out, FieldVisitor& v, std::string& error) {
    U raw{};
    if (!FieldCodec<U>::Read(j, raw, v, error)) return false;
    out = T(raw);
    return true;
  }
  static Json Write(T value, FieldVisitor&) { return U(value); }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& out, FieldVisitor&, std::string& error) {
    if (!j.is_string()) return error = "expected text", false;
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, FieldVisitor&) { return v; }
};

namespace detail {
template <int N, class V>
bool ReadFloats(const Json& j, V& out, std::string& error) {
  if (!j.is_array() || j.size() != size_t(N)) return error = "expected a list of " + std::to_string(N) + " numbers", false;
  for (int i = 0; i < N; ++i) {
    if (!j[size_t(i)].is_number()) return error = "expected numbers", false;
    double d = j[size_t(i)].get<double>();
    if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) return error = "number not finite", false;
    out[i] = float(d);
  }
  return true;
}
}  // namespace detail

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static bool Read(const Json& j, V& out, FieldVisitor&, std::string& error) { return detail::ReadFloats<N>(j, out, error); }
  static Json Write(const V& v, FieldVisitor&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

// Quaternions are written [x, y, z, w].
template <>
struct FieldCodec<glm::quat> {
  static bool Read(const Json& j, glm::quat& out, FieldVisitor&, std::string& error) {
    glm::vec4 v;
    if (!detail::ReadFloats<4>(j, v, error)) return false;
    glm::quat q(v.w, v.x, v.y, v.z);
    if (glm::length(q) < 1e-6f) return error = "zero rotation", false;
    out = glm::normalize(q);
    return true;
  }
  static Json Write(const glm::quat& q, FieldVisitor&) { return Json::array({q.x, q.y, q.z, q.w}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& out, FieldVisitor& v, std::string& error) {
    if (!j.is_array()) return error = "expected a list", false;
    if (j.size() > kMaxFieldListLength) return error = "list too long", false;
    std::vector<T> parsed;
    parsed.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      T item{};
      if constexpr (HasVisitFields<T>) {
        if (!j[i].is_object()) return error = "item " + std::to_string(i) + ": expected an object", false;
        Json copy = j[i];
        FieldVisitor inner(FieldMode::Load, copy, v.Context(), v.Owner() + "[" + std::to_string(i) + "]");
        inner.SetStrict(v.Strict());
        item.VisitFields(inner);
        inner.ReportUnknownFields();
        if (inner.ErrorCount() > 0) return error = "item " + std::to_string(i) + " rejected", false;
      } else {
        std::string itemError;
        if (!FieldCodec<T>::Read(j[i], item, v, itemError)) return error = "item " + std::to_string(i) + ": " + itemError, false;
      }
      parsed.push_back(std::move(item));
    }
    out = std::move(parsed);
    return true;
  }
  static Json Write(std::vector<T>& list, FieldVisitor& v) {
    Json a = Json::array();
    for (T& item : list) {
      if constexpr (HasVisitFields<T>) {
        Json obj = Json::object();
        FieldVisitor inner(FieldMode::Dump, obj, v.Context(), v.Owner());
        item.VisitFields(inner);
        a.push_back(std::move(obj));
      } else {
        a.push_back(FieldCodec<T>::Write(item, v));
      }
    }
    return a;
  }
};

template <>
struct FieldCodec<ObjectRef> {
  static bool Read(const Json& j, ObjectRef& out, FieldVisitor& v, std::string& error);
  static Json Write(const ObjectRef& ref, FieldVisitor& v);
};

template <>
struct FieldCodec<TemplateRef> {
  static bool Read(const Json& j, TemplateRef& out, FieldVisitor&, std::string& error) {
    if (j.is_null()) return out = {}, true;
    if (!j.is_string()) return error = "expected a template path", false;
    out.path = j.get<std::string>();
    return true;
  }
  static Json Write(const TemplateRef& ref, FieldVisitor&) { return ref.path.empty() ? Json(nullptr) : Json(ref.path); }
};

namespace detail {
// Finds the first component of the object at `path` that is a T; shared by every Ref<T> codec.
GameObject* FindRefObject(const Json& j, FieldVisitor& v, std::string& error);
Json WriteObjectPath(GameObject* object, FieldVisitor& v);
const std::vector<std::unique_ptr<Component>>& ComponentsOf(GameObject& object);
ComponentId IdOf(const Component& c);
Scene* SceneOf(GameObject& object);
GameObject* OwnerOf(const Component& c);
std::string AssetIdOf(const Asset& a);
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const Json& j, Ref<T>& out, FieldVisitor& v, std::string& error) {
    if (j.is_null()) return out = {}, true;
    GameObject* object = detail::FindRefObject(j, v, error);
    if (!object) return false;
    for (auto& c : detail::ComponentsOf(*object))
      if (T* t = dynamic_cast<T*>(c.get())) {
        out = Ref<T>(detail::SceneOf(*object), detail::IdOf(*c), t);
        return true;
      }
    error = "no component of the wanted kind on the referenced object";
    return false;
  }
  static Json Write(const Ref<T>& ref, FieldVisitor& v) {
    auto* c = dynamic_cast<const Component*>(ref.Get());
    return c ? detail::WriteObjectPath(detail::OwnerOf(*c), v) : Json(nullptr);
  }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
  static bool Read(const Json& j, AssetRef<T>& out, FieldVisitor& v, std::string& error) {
    if (j.is_null()) return out = {}, true;
    if (!j.is_string()) return error = "expected an asset id", false;
    if (!v.Context()) return error = "no asset database to find the asset in", false;
    Asset* a = v.Context()->FindAsset(j.get<std::string>());
    T* t = dynamic_cast<T*>(a);
    if (!t) return error = "asset '" + j.get<std::string>() + "' is missing or of another kind", false;
    out.asset = t;
    return true;
  }
  static Json Write(const AssetRef<T>& ref, FieldVisitor&) {
    return ref.asset ? Json(detail::AssetIdOf(*ref.asset)) : Json(nullptr);
  }
};

}  // namespace gloop
