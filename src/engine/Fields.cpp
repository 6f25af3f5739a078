/*
 * Moves component fields between memory and JSON, with the same VisitFields call serving both
 * directions. LoadFields and DumpFields each build a JsonFieldVisitor over a document and hand it
 * to the component, which names its fields one at a time. While loading, each reader looks its
 * field up through Find, checks it and reports a bad value through Fail; while dumping, the
 * writers store through Slot. Lists and nested objects are handled by inner visitors on the
 * matching part of the document. Unknown names can be reported only after the visit, because the
 * visit is what collects the known ones.
 */
#include "engine/FieldsJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefetch.h"
#include "engine/Scene.h"

namespace gloop {

// The reference stores an id and no pointer, so each call looks the object up again in the scene
// given.
GameObject* ObjectRef::Get(const Scene& scene) const { return scene.Resolve(id); }

namespace detail {

namespace {
// Whole numbers in full, others to the seven digits a float holds: warnings are read by designers.
std::string Number(double value) {
  char text[32];
  // Below 1e15 a whole number needs at most 15 digits and a sign, which fits the buffer. A float
  // 0.1 widened to double prints as 0.1, not 0.1000000015.
  if (value == std::floor(value) && std::abs(value) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}
}  // namespace

bool CheckNumber(double value, const NumberBounds& bounds, std::string& error) {
  // NaN fails each of these comparisons, so it is rejected whatever the bounds are.
  if (bounds.exclusive ? value > bounds.min && value < bounds.max : value >= bounds.min && value <= bounds.max)
    return true;
  std::string range;
  // An infinite maximum is left out of the text: with an exclusive minimum of 0, the value -2
  // gives "-2 is out of range (above 0)".
  if (std::isinf(bounds.max))
    range = (bounds.exclusive ? "above " : "at least ") + Number(bounds.min);
  else
    range = bounds.exclusive ? "between " + Number(bounds.min) + " and " + Number(bounds.max)
                             : Number(bounds.min) + " to " + Number(bounds.max);
  error = Number(value) + " is out of range (" + range + ")";
  return false;
}

// Both bounds are inclusive. With equal bounds of 4, a length of 3 reads "holds 3 where 4 are
// allowed"; with 2 to 4, a length of 5 reads "holds 5 where 2 to 4 are allowed".
bool CheckLength(size_t length, const LengthBounds& bounds, std::string& error) {
  if (length >= bounds.min && length <= bounds.max) return true;
  error = "holds " + std::to_string(length) + " where " +
          (bounds.min == bounds.max ? std::to_string(bounds.min) : std::to_string(bounds.min) + " to " + std::to_string(bounds.max)) +
          " are allowed";
  return false;
}

// A null scene counts as not alive, so an unset reference needs no separate test.
bool ComponentAlive(const Scene* scene, ComponentId id) { return scene && scene->Resolve(id) != nullptr; }
// Touches both the scene's slot for the id and the component itself, the two places a later
// checked access reads. It does not test whether the component still exists.
void PrefetchComponent(const Scene* scene, ComponentId id, const void* target) {
  if (scene) scene->PrefetchSlot(id);
  PrefetchLine(target);
}
GameObject* OwnerOf(const Component& c) { return &c.gameObject(); }

}  // namespace detail

namespace {

// The length must match exactly. Elements are stored as they pass, so `out` is complete only when
// this returns true.
bool ReadFloatList(const Json& j, float* out, int count, std::string& error) {
  if (!j.is_array() || j.size() != size_t(count)) return error = "expected a list of " + std::to_string(count) + " numbers", false;
  for (int i = 0; i < count; ++i) {
    if (!j[size_t(i)].is_number()) return error = "expected numbers", false;
    double d = j[size_t(i)].get<double>();
    // The range is checked as a double before narrowing: 1e39 is a finite double but lies beyond
    // the largest float, and converting it would be undefined.
    if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) return error = "number not finite", false;
    out[i] = float(d);
  }
  return true;
}

}  // namespace

bool ReadRotation(const Json& j, glm::quat& out, std::string& error) {
  // Read into a local first, so a rejected list or a zero rotation leaves `out` untouched.
  glm::vec4 v;
  if (!ReadFloatList(j, &v[0], 4, error)) return false;
  // Documents hold x, y, z, w while this constructor takes w first. [0, 0, 0, 1] is therefore the
  // identity, and [0, 0, 0, 2] becomes the same after normalizing.
  glm::quat q(v.w, v.x, v.y, v.z);
  // A quaternion this short has no dependable direction to normalize.
  if (glm::length(q) < 1e-6f) return error = "zero rotation", false;
  out = glm::normalize(q);
  return true;
}

// ---- the visitor on a document ---------------------------------------------------------------------

void JsonFieldVisitor::Fail(std::string_view field, std::string_view why) {
  ++_errors;
  // A list item has no field name of its own, so its fault is kept for ReadList, which reports it
  // with the item's index. Otherwise the warning goes out at once. The error is counted either
  // way.
  if (_onItem)
    _itemFault = why;
  else
    Log::Warning(Owner() + "." + std::string(field) + ": " + std::string(why) + "; the field keeps its value");
}

// Compares the document's keys with the names Find has recorded, so it must run after the visit;
// before it, every key would look unknown. Unknown names are warned about but not added to the
// error count, so they do not make a load fail.
int JsonFieldVisitor::ReportUnknownFields() {
  if (!Loading() || _onItem || !_json->is_object()) return 0;
  int unknown = 0;
  for (auto& [key, value] : _json->items()) {
    if (std::find(_seen.begin(), _seen.end(), key) != _seen.end()) continue;
    ++unknown;
    Log::Warning(Owner() + ": no field named '" + key + "'; it is ignored (misspelt?)");
  }
  return unknown;
}

// Null means the field is absent, which readers answer with false and no warning. A field present
// with the value null comes back as a pointer to that null, which the reference readers take as a
// request to clear.
const Json* JsonFieldVisitor::Find(std::string_view name) {
  // On a list item the visitor's whole document is the value, so the name is ignored and not
  // recorded.
  if (_onItem) return _json;
  // Recorded before the lookup, so each name the type asks for counts as known whether or not the
  // document has it.
  _seen.emplace_back(name);
  if (!_json->is_object()) return nullptr;
  auto it = _json->find(name);
  return it == _json->end() ? nullptr : &*it;
}

// The write side of Find. Naming a missing key creates it; on a list item the value itself is
// overwritten.
Json& JsonFieldVisitor::Slot(std::string_view name) { return _onItem ? *_json : (*_json)[std::string(name)]; }

bool JsonFieldVisitor::ReadBool(std::string_view name, bool& out) {
  const Json* j = Find(name);
  if (!j) return false;
  if (!j->is_boolean()) return Fail(name, "expected true or false"), false;
  out = j->get<bool>();
  return true;
}

// Expects bounds that include zero: the unsigned branch tests only `max`, the signed one both. A
// number written as 3.0 is stored as floating point and is refused as not whole.
bool JsonFieldVisitor::ReadInteger(std::string_view name, int64_t& out, int64_t min, int64_t max) {
  const Json* j = Find(name);
  if (!j) return false;
  // This test comes first because the JSON library also calls unsigned values integers. Comparing
  // as uint64_t keeps a value above the int64_t range from wrapping to a negative one and passing.
  if (j->is_number_unsigned()) {
    auto v = j->get<uint64_t>();
    if (v > uint64_t(max)) return Fail(name, "number out of range"), false;
    out = int64_t(v);
    return true;
  }
  if (j->is_number_integer()) {
    auto v = j->get<int64_t>();
    if (v < min || v > max) return Fail(name, "number out of range"), false;
    out = v;
    return true;
  }
  return Fail(name, "expected a whole number"), false;
}

bool JsonFieldVisitor::ReadUnsigned(std::string_view name, uint64_t& out, uint64_t max) {
  const Json* j = Find(name);
  if (!j) return false;
  if (j->is_number_unsigned()) {
    auto v = j->get<uint64_t>();
    if (v > max) return Fail(name, "number out of range"), false;
    out = v;
    return true;
  }
  // Integers set from code can be stored as signed even when positive, so this branch accepts them
  // too. Negatives are refused before the cast, which would turn -1 into the largest uint64_t.
  if (j->is_number_integer()) {
    auto v = j->get<int64_t>();
    if (v < 0) return Fail(name, "negative number where none is allowed"), false;
    if (uint64_t(v) > max) return Fail(name, "number out of range"), false;
    out = uint64_t(v);
    return true;
  }
  return Fail(name, "expected a whole number"), false;
}

// Whole numbers are accepted as well. `largest` limits the magnitude on both sides and is itself
// allowed, so a caller with a narrower type can pass that type's maximum.
bool JsonFieldVisitor::ReadNumber(std::string_view name, double& out, double largest) {
  const Json* j = Find(name);
  if (!j) return false;
  if (!j->is_number()) return Fail(name, "expected a number"), false;
  double v = j->get<double>();
  if (!std::isfinite(v) || std::abs(v) > largest) return Fail(name, "number not finite or out of range"), false;
  out = v;
  return true;
}

bool JsonFieldVisitor::ReadText(std::string_view name, std::string& out) {
  const Json* j = Find(name);
  if (!j) return false;
  if (!j->is_string()) return Fail(name, "expected text"), false;
  out = j->get<std::string>();
  return true;
}

bool JsonFieldVisitor::ReadFloats(std::string_view name, float* out, int count) {
  const Json* j = Find(name);
  if (!j) return false;
  std::string error;
  if (!ReadFloatList(*j, out, count, error)) return Fail(name, error), false;
  return true;
}

bool JsonFieldVisitor::ReadRotation(std::string_view name, glm::quat& out) {
  const Json* j = Find(name);
  if (!j) return false;
  std::string error;
  // The qualification is needed: inside this class the plain name finds the member and hides the
  // free function.
  if (!::gloop::ReadRotation(*j, out, error)) return Fail(name, error), false;
  return true;
}

namespace {
// The object a reference names, or null with the reason.
GameObject* FindRefObject(const Json& j, FieldContext* context, std::string& error) {
  if (!j.is_string()) {
    error = "expected an object path";
    return nullptr;
  }
  if (!context) {
    error = "references cannot be read here";
    return nullptr;
  }
  GameObject* o = context->FindObject(j.get<std::string>());
  if (!o) error = "no object at '" + j.get<std::string>() + "'";
  return o;
}
}  // namespace

// An absent field keeps the current reference, null clears it, and a path must lead to an existing
// object. Only the object's id is kept.
bool JsonFieldVisitor::ReadObjectRef(std::string_view name, ObjectRef& out) {
  const Json* j = Find(name);
  if (!j) return false;
  if (j->is_null()) return out = {}, true;
  std::string error;
  GameObject* o = FindRefObject(*j, Context(), error);
  if (!o) return Fail(name, error), false;
  out.id = o->Id();
  return true;
}

// Stores the path without looking the template up, so a wrong path is not noticed here.
bool JsonFieldVisitor::ReadTemplateRef(std::string_view name, TemplateRef& out) {
  const Json* j = Find(name);
  if (!j) return false;
  if (j->is_null()) return out = {}, true;
  if (!j->is_string()) return Fail(name, "expected a template path"), false;
  out.path = j->get<std::string>();
  return true;
}

// `cast` returns null for a component of the wrong kind, and the first match in the object's
// component order wins. For a JSON null this returns true with `found` null and leaves `scene` and
// `id` alone, so callers must look at `found` before using them.
bool JsonFieldVisitor::ReadComponent(std::string_view name, void* (*cast)(Component*), const Scene*& scene, ComponentId& id,
                                     void*& found) {
  const Json* j = Find(name);
  if (!j) return false;
  found = nullptr;
  if (j->is_null()) return true;
  std::string error;
  GameObject* object = FindRefObject(*j, Context(), error);
  if (!object) return Fail(name, error), false;
  for (auto& c : object->Components())
    if (void* t = cast(c.get())) {
      scene = &object->scene();
      id = c->Id();
      found = t;
      return true;
    }
  return Fail(name, "no component of the wanted kind on the referenced object"), false;
}

// True does not mean the asset was found. A JSON null gives an empty id and a null `found`, while
// an id FindAsset cannot resolve stays in `id` beside a null `found`, which lets the caller tell
// the two apart.
bool JsonFieldVisitor::ReadAsset(std::string_view name, std::string& id, Asset*& found) {
  const Json* j = Find(name);
  if (!j) return false;
  id.clear();
  found = nullptr;
  if (j->is_null()) return true;
  if (!j->is_string()) return Fail(name, "expected an asset id"), false;
  if (!Context()) return Fail(name, "no asset database to find the asset in"), false;
  id = j->get<std::string>();
  if (id.empty()) return Fail(name, "asset '' is missing or of another kind"), false;
  found = Context()->FindAsset(id);
  return true;
}

// Stops at the first bad item. The list has been resized and earlier items filled by then, so its
// contents count only when this returns true.
bool JsonFieldVisitor::ReadList(std::string_view name, FieldList& list) {
  const Json* j = Find(name);
  if (!j) return false;
  if (!j->is_array()) return Fail(name, "expected a list"), false;
  if (j->size() > kMaxFieldListLength) return Fail(name, "list too long"), false;
  list.Resize(j->size());
  // Loading never changes the document; the visitor only holds it without const to write dumps.
  Json& items = const_cast<Json&>(*j);
  // A list directly inside another has no name, so no dot is added.
  std::string itemOwner = Owner() + (name.empty() ? "" : "." + std::string(name));
  for (size_t i = 0; i < items.size(); ++i) {
    std::string at = "item " + std::to_string(i);
    if (list.ItemsAreObjects()) {
      if (!items[i].is_object()) return Fail(name, at + ": expected an object"), false;
      JsonFieldVisitor inner(FieldMode::Load, items[i], Context(), itemOwner + "[" + std::to_string(i) + "]");
      inner.SetStrict(Strict());
      list.Item(i, inner);
      inner.ReportUnknownFields();
      // The inner visitor has already logged which field was wrong, under an owner such as
      // "Path.points[2]"; this adds one failure for the list as a whole.
      if (inner.ErrorCount() > 0) return Fail(name, at + " rejected"), false;
    } else {
      JsonFieldVisitor inner(FieldMode::Load, items[i], Context(), itemOwner);
      inner._onItem = true;
      inner.SetStrict(Strict());
      list.Item(i, inner);
      // Faults nest: a bad number in a list of lists reads "item 1: item 0: expected a number".
      if (inner.ErrorCount() > 0) return Fail(name, at + ": " + inner._itemFault), false;
    }
  }
  return true;
}

void JsonFieldVisitor::WriteBool(std::string_view name, bool value) { Slot(name) = value; }
void JsonFieldVisitor::WriteInteger(std::string_view name, int64_t value) { Slot(name) = value; }
void JsonFieldVisitor::WriteUnsigned(std::string_view name, uint64_t value) { Slot(name) = value; }
void JsonFieldVisitor::WriteNumber(std::string_view name, double value) { Slot(name) = value; }
void JsonFieldVisitor::WriteText(std::string_view name, const std::string& value) { Slot(name) = value; }

void JsonFieldVisitor::WriteFloats(std::string_view name, const float* values, int count) {
  Json a = Json::array();
  for (int i = 0; i < count; ++i) a.push_back(values[i]);
  Slot(name) = std::move(a);
}

// Same x, y, z, w order that ReadRotation expects.
void JsonFieldVisitor::WriteRotation(std::string_view name, const glm::quat& q) { Slot(name) = Json::array({q.x, q.y, q.z, q.w}); }

Json JsonFieldVisitor::WriteObjectPath(GameObject* object) {
  if (!object) return nullptr;
  // The context decides how a path is written; without one, the path is given from the root with a
  // leading slash.
  return Context() ? Json(Context()->PathOf(*object)) : Json("/" + object->Path());
}

// An id can be turned into a path only through a scene, so without one the reference is dumped as
// null.
void JsonFieldVisitor::WriteObjectRef(std::string_view name, const ObjectRef& ref) {
  Scene* scene = Context() ? Context()->GetScene() : nullptr;
  Slot(name) = scene ? WriteObjectPath(ref.Get(*scene)) : Json(nullptr);
}

void JsonFieldVisitor::WriteTemplateRef(std::string_view name, const TemplateRef& ref) {
  Slot(name) = ref.path.empty() ? Json(nullptr) : Json(ref.path);
}

void JsonFieldVisitor::WriteObject(std::string_view name, GameObject* object) { Slot(name) = WriteObjectPath(object); }

void JsonFieldVisitor::WriteAsset(std::string_view name, const Asset* asset) {
  Slot(name) = asset ? Json(asset->Id()) : Json(nullptr);
}

void JsonFieldVisitor::WriteList(std::string_view name, FieldList& list) {
  Json a = Json::array();
  for (size_t i = 0; i < list.Size(); ++i) {
    // An object item starts as an empty object to receive its fields, so one with no fields still
    // dumps as {}. A plain item starts as null and is replaced whole.
    Json item = list.ItemsAreObjects() ? Json::object() : Json();
    JsonFieldVisitor inner(FieldMode::Dump, item, Context(), Owner());
    inner._onItem = !list.ItemsAreObjects();
    list.Item(i, inner);
    // Moved only after the visit, since the inner visitor writes into `item` until then.
    a.push_back(std::move(item));
  }
  Slot(name) = std::move(a);
}

// Loading differs from a list: each nested field stands alone, so good ones are taken even when a
// neighbour fails.
void JsonFieldVisitor::Object(std::string_view name, void* target, void (*visit)(void* target, FieldVisitor& v)) {
  if (Dumping()) {
    Json inner = Json::object();
    JsonFieldVisitor nested(FieldMode::Dump, inner, Context(), Owner());
    visit(target, nested);
    Slot(name) = std::move(inner);
    return;
  }
  const Json* j = Find(name);
  if (!j) return;
  if (!j->is_object()) {
    Fail(name, "expected an object");
    return;
  }
  JsonFieldVisitor inner(FieldMode::Load, const_cast<Json&>(*j), Context(), Owner() + "." + std::string(name));
  inner.SetStrict(Strict());
  visit(target, inner);
  inner.ReportUnknownFields();
  // Nested failures were logged where they happened, so they are only counted here. The count
  // still matters to an enclosing list, which rejects an item if anything inside it failed.
  _errors += inner._errors;
}

// ---- whole objects ---------------------------------------------------------------------------------

Json DumpFields(Component& component, FieldContext* context) {
  Json json = Json::object();
  JsonFieldVisitor v(FieldMode::Dump, json, context, component.gameObject().Path() + " " + std::string(component.TypeName()));
  component.VisitFields(v);
  return json;
}

// Returns the number of rejected values; zero can still come with warnings about unknown names.
// Fields missing from the document keep what the component already holds, so a partial document
// changes only what it names.
int LoadFields(Component& component, Json& fields, FieldContext* context, const std::string& owner, bool strict) {
  JsonFieldVisitor v(FieldMode::Load, fields, context, owner);
  v.SetStrict(strict);
  component.VisitFields(v);
  v.ReportUnknownFields();
  return v.ErrorCount();
}

}  // namespace gloop
