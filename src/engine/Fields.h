// Authored fields, listed once per type through a visitor that loads them from a document, overwrites
// them field by field, copies them and dumps them. Every component includes this, so it stays free of
// the document library: the templates here only sort a field into one of a few plain kinds, and the
// visitor that reads and writes documents lives in engine/FieldsJson.h and its .cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/fwd.hpp>

#include "engine/Handle.h"

namespace gloop {

class Asset;
class Component;
class GameObject;
class Scene;

// How references are written and found while fields move between objects and documents.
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
concept HasVisitFields = requires(T& t, FieldVisitor& v) { t.VisitFields(v); };

// The largest list a data file may hold; anything longer is damaged or hostile.
inline constexpr size_t kMaxFieldListLength = 1u << 20;

// ---- bounds ----------------------------------------------------------------------------------------
// Written after the field where it is listed, v("speed", speed, InRange(0, 50)): a loaded value outside
// them is refused like a badly typed one. Floating-point fields are always refused when not finite.

// Both ends included, or both left out (`exclusive`); on a list of numbers it bounds every item, on a
// vector every coordinate.
struct NumberBounds {
  double min;
  double max;
  bool exclusive = false;
};
constexpr NumberBounds InRange(double min, double max) { return {min, max}; }
constexpr NumberBounds AtLeast(double min) { return {min, std::numeric_limits<double>::infinity()}; }
// Strictly between the ends: a field of view of 0 or 180 degrees shows nothing.
constexpr NumberBounds Between(double min, double max) { return {min, max, true}; }
constexpr NumberBounds Above(double min) { return {min, std::numeric_limits<double>::infinity(), true}; }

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
template <class T>
inline constexpr bool kIsVector = false;
template <glm::length_t L, class T, glm::qualifier Q>
inline constexpr bool kIsVector<glm::vec<L, T, Q>> = true;

bool CheckNumber(double value, const NumberBounds& bounds, std::string& error);
bool CheckLength(size_t length, const LengthBounds& bounds, std::string& error);

template <class T>
bool CheckBound(const T& value, const NumberBounds& bounds, std::string& error) {
  if constexpr (std::is_enum_v<T>) {
    return CheckNumber(double(std::underlying_type_t<T>(value)), bounds, error);
  } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    return CheckNumber(double(value), bounds, error);
  } else if constexpr (kIsVector<T>) {
    for (glm::length_t i = 0; i < T::length(); ++i)
      if (!CheckNumber(double(value[i]), bounds, error))
        return error = "coordinate " + std::to_string(i) + ": " + error, false;
    return true;
  } else {
    static_assert(kIsList<T>, "a number range bounds numbers, vectors and lists of numbers");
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

// Where the visitor finds the components and assets a reference names.
GameObject* OwnerOf(const Component& c);
}  // namespace detail

// A list as the document side sees it: its length and each item, visited one at a time.
class FieldList {
 public:
  virtual size_t Size() const = 0;
  // Loading: the list being read becomes `size` fresh items.
  virtual void Resize(size_t size) = 0;
  virtual bool ItemsAreObjects() const = 0;
  // Visits item `i` with a visitor placed on that item: its fields when items are objects, else the
  // item itself (under an empty name).
  virtual void Item(size_t i, FieldVisitor& item) = 0;

 protected:
  ~FieldList() = default;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  FieldVisitor(const FieldVisitor&) = delete;
  FieldVisitor& operator=(const FieldVisitor&) = delete;

  bool Loading() const { return _mode == FieldMode::Load; }
  bool Dumping() const { return _mode == FieldMode::Dump; }
  // Strict loading is the data check's: it also refuses what a running game lets pass.
  void SetStrict(bool strict) { _strict = strict; }
  bool Strict() const { return _strict; }
  FieldContext* Context() const { return _context; }
  const std::string& Owner() const { return _owner; }
  int ErrorCount() const { return _errors; }
  // Loading notes every field name it is asked for; this warns, naming the field, for each member of
  // the document that no field asked for (a misspelt field would otherwise just keep its default).
  // Returns their count.
  virtual int ReportUnknownFields() = 0;
  // Reports a refused field; it keeps its value.
  virtual void Fail(std::string_view field, std::string_view why) = 0;

  // Load: absent fields keep their value; a bad value, or one outside the bounds listed after it, is
  // reported and the field keeps its last good value. Dump: writes the field.
  template <class T, class... Bounds>
  void operator()(std::string_view name, T& value, const Bounds&... bounds) {
    static_assert(sizeof...(Bounds) == 0 || !HasVisitFields<T>, "bounds go on the nested fields themselves");
    if constexpr (HasVisitFields<T>) {
      Object(name, &value, [](void* target, FieldVisitor& v) { static_cast<T*>(target)->VisitFields(v); });
    } else if (Dumping()) {
      Write(name, value);
    } else {
      T parsed = value;
      if (!Read(name, parsed)) return;
      std::string error;
      if ((detail::CheckBound(parsed, bounds, error) && ...))
        value = std::move(parsed);
      else
        Fail(name, error);
    }
  }

 protected:
  FieldVisitor(FieldMode mode, FieldContext* context, std::string owner)
      : _mode(mode), _context(context), _owner(std::move(owner)) {}

  // The document side, one pair per plain kind. A read returns true when it found a good value and put
  // it in `out`; an absent field returns false quietly, a bad one returns false after Fail.
  virtual bool ReadBool(std::string_view name, bool& out) = 0;
  virtual bool ReadInteger(std::string_view name, int64_t& out, int64_t min, int64_t max) = 0;
  virtual bool ReadUnsigned(std::string_view name, uint64_t& out, uint64_t max) = 0;
  virtual bool ReadNumber(std::string_view name, double& out, double largest) = 0;
  virtual bool ReadText(std::string_view name, std::string& out) = 0;
  virtual bool ReadFloats(std::string_view name, float* out, int count) = 0;
  virtual bool ReadRotation(std::string_view name, glm::quat& out) = 0;
  virtual bool ReadObjectRef(std::string_view name, ObjectRef& out) = 0;
  virtual bool ReadTemplateRef(std::string_view name, TemplateRef& out) = 0;
  // A reference to a component: finds the first one `cast` accepts on the object named; null for null.
  virtual bool ReadComponent(std::string_view name, void* (*cast)(Component*), const Scene*& scene, ComponentId& id,
                             void*& found) = 0;
  // An asset reference: `id` empty for null; `found` null when no asset has that id.
  virtual bool ReadAsset(std::string_view name, std::string& id, Asset*& found) = 0;
  virtual bool ReadList(std::string_view name, FieldList& list) = 0;

  virtual void WriteBool(std::string_view name, bool value) = 0;
  virtual void WriteInteger(std::string_view name, int64_t value) = 0;
  virtual void WriteUnsigned(std::string_view name, uint64_t value) = 0;
  virtual void WriteNumber(std::string_view name, double value) = 0;
  virtual void WriteText(std::string_view name, const std::string& value) = 0;
  virtual void WriteFloats(std::string_view name, const float* values, int count) = 0;
  virtual void WriteRotation(std::string_view name, const glm::quat& value) = 0;
  virtual void WriteObjectRef(std::string_view name, const ObjectRef& value) = 0;
  virtual void WriteTemplateRef(std::string_view name, const TemplateRef& value) = 0;
  virtual void WriteObject(std::string_view name, GameObject* object) = 0;
  virtual void WriteAsset(std::string_view name, const Asset* asset) = 0;
  virtual void WriteList(std::string_view name, FieldList& list) = 0;

  // A nested object of fields, loaded or dumped through `visit`.
  virtual void Object(std::string_view name, void* target, void (*visit)(void* target, FieldVisitor& v)) = 0;

  int _errors = 0;

 private:
  template <class T>
  class ListOf;

  template <class T>
  bool Read(std::string_view name, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      return ReadBool(name, out);
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      if (!Read(name, raw)) return false;
      out = T(raw);
      return true;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      int64_t v = 0;
      if (!ReadInteger(name, v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) return false;
      out = T(v);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      uint64_t v = 0;
      if (!ReadUnsigned(name, v, std::numeric_limits<T>::max())) return false;
      out = T(v);
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      double v = 0;
      if (!ReadNumber(name, v, double(std::numeric_limits<T>::max()))) return false;
      out = T(v);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return ReadText(name, out);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
      return ReadFloats(name, &out[0], int(T::length()));
    } else if constexpr (std::is_same_v<T, glm::quat>) {
      return ReadRotation(name, out);
    } else if constexpr (std::is_same_v<T, ObjectRef>) {
      return ReadObjectRef(name, out);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
      return ReadTemplateRef(name, out);
    } else if constexpr (detail::kIsList<T>) {
      ListOf<T> list(out);
      return ReadList(name, list);
    } else {
      return ReadReference(name, out);
    }
  }

  template <class T>
  bool ReadReference(std::string_view name, Ref<T>& out) {
    const Scene* scene = nullptr;
    ComponentId id;
    void* found = nullptr;
    auto cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    if (!ReadComponent(name, cast, scene, id, found)) return false;
    out = found ? Ref<T>(scene, id, static_cast<T*>(found)) : Ref<T>();
    return true;
  }

  template <class T>
  bool ReadReference(std::string_view name, AssetRef<T>& out) {
    std::string id;
    Asset* found = nullptr;
    if (!ReadAsset(name, id, found)) return false;
    if (id.empty()) return out = {}, true;
    T* t = dynamic_cast<T*>(found);
    if (!t) {
      Fail(name, "asset '" + id + "' is missing or of another kind");
      return false;
    }
    out.asset = t;
    return true;
  }

  template <class T>
  void Write(std::string_view name, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      WriteBool(name, value);
    } else if constexpr (std::is_enum_v<T>) {
      Write(name, std::underlying_type_t<T>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      WriteInteger(name, value);
    } else if constexpr (std::is_integral_v<T>) {
      WriteUnsigned(name, value);
    } else if constexpr (std::is_floating_point_v<T>) {
      WriteNumber(name, double(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
      WriteText(name, value);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
      WriteFloats(name, &value[0], int(T::length()));
    } else if constexpr (std::is_same_v<T, glm::quat>) {
      WriteRotation(name, value);
    } else if constexpr (std::is_same_v<T, ObjectRef>) {
      WriteObjectRef(name, value);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
      WriteTemplateRef(name, value);
    } else if constexpr (detail::kIsList<T>) {
      ListOf<T> list(const_cast<T&>(value));
      WriteList(name, list);
    } else {
      WriteReference(name, value);
    }
  }

  template <class T>
  void WriteReference(std::string_view name, const Ref<T>& ref) {
    auto* c = dynamic_cast<const Component*>(ref.Get());
    WriteObject(name, c ? detail::OwnerOf(*c) : nullptr);
  }

  template <class T>
  void WriteReference(std::string_view name, const AssetRef<T>& ref) {
    WriteAsset(name, ref.asset);
  }

  FieldMode _mode;
  FieldContext* _context;
  std::string _owner;
  bool _strict = false;
};

// A typed list behind the plain list interface. Loading reads into the visitor's copy of the field,
// so a list with a bad item leaves the field itself as it was.
template <class T>
class FieldVisitor::ListOf final : public FieldList {
  using Value = typename T::value_type;

 public:
  explicit ListOf(T& list) : _list(list) {}
  size_t Size() const override { return _list.size(); }
  void Resize(size_t size) override { _list = T(size); }
  bool ItemsAreObjects() const override { return HasVisitFields<Value>; }
  void Item(size_t i, FieldVisitor& item) override {
    if constexpr (HasVisitFields<Value>)
      _list[i].VisitFields(item);
    else
      item(std::string_view(), _list[i]);
  }

 private:
  T& _list;
};

}  // namespace gloop
